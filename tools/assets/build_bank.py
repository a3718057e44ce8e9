#!/usr/bin/env python3
"""Builds the question bank and the list of pictures to render from the npm content packages."""
import json
import os
import random
import math
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import bank_data as D  # noqa: E402

NODE = os.path.join(HERE, "node_modules")
SEED = "picture-quiz-1"

CONTINENTS = [
    # (topic, data set continents, first key, sheet base name)
    ("Flags of Europe", {"EU"}, 1001, "Flags_Europe"),
    ("Flags of Africa", {"AF"}, 1201, "Flags_Africa"),
    ("Flags of Asia", {"AS"}, 1401, "Flags_Asia"),
    ("Flags of the Americas", {"NA", "SA"}, 1601, "Flags_Americas"),
    ("Flags of Oceania", {"OC"}, 1801, "Flags_Oceania"),
]
FLAG_Q = "Which country does this flag belong to?"
CAPITAL_Q = "What is the capital of %s?"
SHAPE_TOPIC, SHAPE_Q, SHAPE_BASE, SHAPE_SHEET = "Country Shapes", "Which country has this shape?", 3001, "Shapes"
NEIGHBOUR_TOPIC, NEIGHBOUR_Q = "Neighbours", "Which country borders %s?"
CONTINENT_TOPIC, CONTINENT_Q = "Continents", "On which continent is %s?"
# Flags that are not rectangles get their own outline instead of a frame.
SHAPED_FLAGS = {"NP"}
# Shape size: as the sheets' sprites; the outline is the flags' frame colour.
SHAPE_STYLE = {"width": 512, "height": 384, "margin": 28, "fill": "#FFD23F", "stroke": "#1B1F3B", "strokeWidth": 3}


def slug(text):
    s = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    return re.sub(r"[^a-z0-9]+", "-", s.lower()).strip("-")


def load_json(*parts):
    with open(os.path.join(NODE, *parts), encoding="utf-8") as f:
        return json.load(f)


def countries():
    """Sovereign states: code -> dict(name, capital, continent topic)."""
    data = load_json("countries-list", "countries.min.json")
    out = {}
    for code in D.SOVEREIGN:
        e = data[code]
        cont = D.CONTINENT_FIX.get(code, e["continent"])
        topic = next(t for t, cs, _, _ in CONTINENTS if cont in cs)
        out[code] = {
            "code": code,
            "name": D.NAME_FIX.get(code, e["name"]),
            "capital": D.CAPITAL_FIX.get(code, e["capital"]),
            "topic": topic,
            "continent": cont,
        }
    return out


def in_sentence(c):
    """The country's name as it reads after "of" or a verb."""
    return ("the " if c["code"] in D.NAME_WITH_THE else "") + c["name"]


def shape_region(c):
    return next(r for r, cs in D.SHAPE_REGIONS.items() if c["continent"] in cs)


def country_shapes(cs, build_dir):
    """Runs the outline builder: area and neighbours of every mapped country,
    an SVG outline for each drawn one. Returns (info, drawn codes)."""
    out = os.path.join(build_dir, "shapes")
    os.makedirs(out, exist_ok=True)
    req = dict(SHAPE_STYLE, merge=D.SHAPE_MERGE, moves=D.SHAPE_MOVES, drop=D.SHAPE_DROP, draw=[])
    with open(os.path.join(build_dir, "shapes_request.json"), "w", encoding="utf-8") as f:
        json.dump(dict(req, draw=[]), f)
    # First pass measures; the second draws those big enough.
    subprocess.run(["node", os.path.join(HERE, "make_shapes.mjs"), os.path.join(build_dir, "shapes_request.json"), out],
                   check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(out, "shapes.json"), encoding="utf-8") as f:
        info = json.load(f)
    drawn = sorted(c for c in cs if c in info and c not in D.SHAPE_SKIP and info[c]["area_km2"] >= D.SHAPE_MIN_KM2)
    req["draw"] = drawn
    with open(os.path.join(build_dir, "shapes_request.json"), "w", encoding="utf-8") as f:
        json.dump(req, f)
    subprocess.run(["node", os.path.join(HERE, "make_shapes.mjs"), os.path.join(build_dir, "shapes_request.json"), out],
                   check=True)
    with open(os.path.join(out, "shapes.json"), encoding="utf-8") as f:
        info = json.load(f)
    return info, drawn


def flag_groups():
    """code -> set of codes it must never be offered with."""
    bad = {}
    for g in D.FLAG_LOOKALIKES:
        codes = [c.upper() for c in g.split()]
        for a in codes:
            bad.setdefault(a, set()).update(c for c in codes if c != a)
    return bad


def label_groups(topic):
    bad = {}
    for g in topic["lookalikes"]:
        names = g.split("|")
        for a in names:
            bad.setdefault(a, set()).update(n for n in names if n != a)
    return bad


def pick_wrong(rng, correct, pool, bad, what=""):
    """Three distinct wrong answers from the pool, none a look-alike of the
    answer or of each other."""
    chosen = []
    cands = sorted(set(pool) - {correct} - bad.get(correct, set()))
    rng.shuffle(cands)
    for c in cands:
        if len(chosen) == 3:
            break
        if any(c in bad.get(x, set()) for x in chosen):
            continue
        chosen.append(c)
    if len(chosen) < 3:
        raise SystemExit("not enough wrong answers for %r%s" % (correct, what))
    return chosen


def emoji_index():
    data = load_json("emojibase-data", "en", "data.json")
    msgs = load_json("emojibase-data", "en", "messages.json")
    groups = {g["order"]: g["key"] for g in msgs["groups"]}
    by_label = {}
    for e in data:
        by_label[e["label"]] = e
    return by_label, groups


def twemoji_file(hexcode):
    base = os.path.join(NODE, "@twemoji", "svg")
    h = hexcode.lower()
    for name in (h, h.replace("-fe0f", "")):
        p = os.path.join(base, name + ".svg")
        if os.path.exists(p):
            return os.path.relpath(p, HERE)
    raise SystemExit("no twemoji picture for " + hexcode)


def parse_table(text):
    rows, cat = [], None
    for line in text.strip().splitlines():
        line = line.strip()
        if not line:
            continue
        if line.startswith("## "):
            cat = line[3:].strip()
            continue
        src, label = [p.strip() for p in line.split("|")]
        rows.append((cat, src, label))
    return rows


def main():
    out_dir = sys.argv[1]
    build_dir = sys.argv[2]
    questions, pictures = [], []

    cs = countries()
    bad = flag_groups()

    # flags: keys by name order inside each continent block
    flag_key = {}
    for topic, _, base, sheet in CONTINENTS:
        members = sorted((c for c in cs.values() if c["topic"] == topic), key=lambda c: slug(c["name"]))
        names_of = {c["code"]: c["name"] for c in members}
        for i, c in enumerate(members):
            key = str(base + i)
            flag_key[c["code"]] = key
            pictures.append({"key": key, "slug": slug(c["name"]), "kind": "flag", "sheet": sheet,
                             "shaped": c["code"] in SHAPED_FLAGS,
                             "src": os.path.join("node_modules", "flag-icons", "flags", "4x3", c["code"].lower() + ".svg")})
        for c in members:
            rng = random.Random("%s|flag|%s" % (SEED, c["code"]))
            wrong = pick_wrong(rng, c["code"], list(names_of), bad)
            questions.append({"topic": topic, "image": "%s-%s" % (flag_key[c["code"]], slug(c["name"])),
                              "question": FLAG_Q, "option_correct": c["name"],
                              "option2": names_of[wrong[0]], "option3": names_of[wrong[1]],
                              "option4": names_of[wrong[2]]})

    # capitals: same picture as the flag, the country named, wrong answers
    # from the same continent
    for topic, _, _, _ in CONTINENTS:
        members = sorted((c for c in cs.values() if c["topic"] == topic and c["code"] not in D.NO_CAPITAL_QUESTION),
                         key=lambda c: slug(c["name"]))
        for c in members:
            rng = random.Random("%s|capital|%s" % (SEED, c["code"]))
            wrong = pick_wrong(rng, c["code"], [m["code"] for m in members], bad)
            questions.append({"topic": "Capitals", "image": "%s-%s" % (flag_key[c["code"]], slug(c["name"])),
                              "question": CAPITAL_Q % in_sentence(c), "option_correct": c["capital"],
                              "option2": cs[wrong[0]]["capital"], "option3": cs[wrong[1]]["capital"],
                              "option4": cs[wrong[2]]["capital"]})

    # country shapes: wrong answers from the same region and of a similar size;
    # never a neighbour, which the neighbour question on the same picture may
    # have as its answer
    info, drawn = country_shapes(cs, build_dir)
    shape_image = {}
    for i, code in enumerate(drawn):
        c = cs[code]
        key = str(SHAPE_BASE + i)
        shape_image[code] = "%s-%s" % (key, slug(c["name"]))
        pictures.append({"key": key, "slug": slug(c["name"]), "kind": "shape", "sheet": SHAPE_SHEET,
                         "src": os.path.relpath(os.path.join(build_dir, "shapes", code + ".svg"), HERE)})
    for code in drawn:
        c = cs[code]
        size = math.log(info[code]["area_km2"])
        bordering = set(info[code]["neighbours"])
        near = sorted((m for m in cs.values() if m["code"] != code and m["code"] in info
                       and m["code"] not in bordering and shape_region(m) == shape_region(c)),
                      key=lambda m: (abs(math.log(max(info[m["code"]]["area_km2"], 1)) - size), m["code"]))
        rng = random.Random("%s|shape|%s" % (SEED, code))
        wrong = pick_wrong(rng, code, [m["code"] for m in near[:8]], {}, " among shapes")
        questions.append({"topic": SHAPE_TOPIC, "image": shape_image[code], "question": SHAPE_Q,
                          "option_correct": c["name"], "option2": cs[wrong[0]]["name"],
                          "option3": cs[wrong[1]]["name"], "option4": cs[wrong[2]]["name"]})

    # neighbours: one land neighbour; wrong answers from the same region, neither
    # neighbours nor neighbours' neighbours (so a border the map leaves out
    # cannot make a wrong answer right)
    for code in sorted(cs, key=lambda k: slug(cs[k]["name"])):
        c = cs[code]
        near = set(info.get(code, {}).get("neighbours", []))
        right = sorted(n for n in near if n in cs)
        if not right:
            continue
        two_hops = set(near)
        for n in near:
            two_hops.update(info.get(n, {}).get("neighbours", []))
        # Countries that have land borders themselves, from the same continent
        # when it has enough of them (an island state would be too easy).
        far = [m for m in cs if m != code and m not in two_hops and info.get(m, {}).get("neighbours")]
        pool = [m for m in far if cs[m]["topic"] == c["topic"]]
        if len(pool) < 6:
            pool = [m for m in far if shape_region(cs[m]) == shape_region(c)]
        image = shape_image.get(code, "%s-%s" % (flag_key[code], slug(c["name"])))
        # Not a name another question on this picture offers as a wrong answer.
        offered = {q[k] for q in questions if q["image"] == image for k in ("option2", "option3", "option4")}
        right = [n for n in right if cs[n]["name"] not in offered]
        if not right:
            raise SystemExit("every neighbour of %s is a wrong answer on its picture" % code)
        rng = random.Random("%s|neighbour|%s" % (SEED, code))
        answer = rng.choice(right)
        wrong = pick_wrong(rng, answer, pool, {}, " as a neighbour of " + code)
        questions.append({"topic": NEIGHBOUR_TOPIC, "image": image, "question": NEIGHBOUR_Q % in_sentence(c),
                          "option_correct": cs[answer]["name"], "option2": cs[wrong[0]]["name"],
                          "option3": cs[wrong[1]]["name"], "option4": cs[wrong[2]]["name"]})

    # continents, with the flag
    for code in sorted(cs, key=lambda k: slug(cs[k]["name"])):
        c = cs[code]
        if code in D.NO_CONTINENT_QUESTION:
            continue
        names = D.CONTINENT_NAMES
        rng = random.Random("%s|continent|%s" % (SEED, code))
        wrong = pick_wrong(rng, c["continent"], list(names), {})
        questions.append({"topic": CONTINENT_TOPIC, "image": "%s-%s" % (flag_key[code], slug(c["name"])),
                          "question": CONTINENT_Q % in_sentence(c), "option_correct": names[c["continent"]],
                          "option2": names[wrong[0]], "option3": names[wrong[1]], "option4": names[wrong[2]]})

    by_label, groups = emoji_index()
    seen_hex = set()
    for t in D.EMOJI_TOPICS:
        rows = parse_table(t["table"])
        lbad = label_groups(t)
        labels = [r[2] for r in rows]
        if len(set(labels)) != len(labels):
            raise SystemExit("duplicate answer in " + t["topic"])
        for g in lbad:
            if g not in labels:
                raise SystemExit("look-alike name %r not in %s" % (g, t["topic"]))
        by_cat = {}
        for cat, _, label in rows:
            by_cat.setdefault(cat, []).append(label)
        for i, (cat, src, label) in enumerate(rows):
            e = by_label.get(src)
            if e is None:
                raise SystemExit("emojibase has no %r" % src)
            if groups.get(e.get("group")) in ("smileys-emotion", "component", "flags"):
                raise SystemExit("unsuitable emoji %r" % src)
            if e["hexcode"] in seen_hex:
                raise SystemExit("emoji used twice: %r" % src)
            seen_hex.add(e["hexcode"])
            key = str(t["base"] + i)
            pictures.append({"key": key, "slug": slug(label), "kind": "emoji", "sheet": t["sheet"],
                             "src": twemoji_file(e["hexcode"]), "emoji": e["hexcode"], "label": src})
            rng = random.Random("%s|%s|%s" % (SEED, t["topic"], src))
            wrong = pick_wrong(rng, label, by_cat[cat], lbad, " in %s/%s" % (t["topic"], cat))
            questions.append({"topic": t["topic"], "image": "%s-%s" % (key, slug(label)),
                              "question": t["question"], "option_correct": label,
                              "option2": wrong[0], "option3": wrong[1], "option4": wrong[2]})

    keys = [p["key"] for p in pictures]
    if len(set(keys)) != len(keys):
        raise SystemExit("picture keys collide")

    bank = {"version": D.BANK_VERSION, "questions": []}
    for i, q in enumerate(questions):
        bank["questions"].append({"id": i, "topic": q["topic"], "image": q["image"], "question": q["question"],
                                  "option_correct": q["option_correct"], "option2": q["option2"],
                                  "option3": q["option3"], "option4": q["option4"]})
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(build_dir, exist_ok=True)
    with open(os.path.join(out_dir, "jsonData.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(bank, indent=2, ensure_ascii=False) + "\n")
    with open(os.path.join(build_dir, "pictures.json"), "w", encoding="utf-8", newline="\n") as f:
        json.dump(pictures, f, indent=1, ensure_ascii=False)
    topics = {}
    for q in questions:
        topics[q["topic"]] = topics.get(q["topic"], 0) + 1
    print("bank v%d: %d questions, %d pictures" % (D.BANK_VERSION, len(questions), len(pictures)))
    for k, v in topics.items():
        print("  %-26s %d" % (k, v))


if __name__ == "__main__":
    main()
