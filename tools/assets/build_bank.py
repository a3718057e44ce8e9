#!/usr/bin/env python3
"""Builds the question bank and the list of pictures to render from the npm content packages."""
import json
import os
import random
import re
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
CAPITAL_Q = "What is the capital of this country?"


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
        }
    return out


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


def pick_wrong(rng, correct, pools, bad):
    """Three distinct wrong answers, none a look-alike of the answer or of each other.
    pools: candidate lists tried in order (narrow category first)."""
    chosen = []
    for pool in pools:
        cands = sorted(set(pool) - {correct} - bad.get(correct, set()) - set(chosen))
        rng.shuffle(cands)
        for c in cands:
            if len(chosen) == 3:
                break
            if c in chosen or any(c in bad.get(x, set()) for x in chosen):
                continue
            chosen.append(c)
        if len(chosen) == 3:
            return chosen
    raise SystemExit("not enough wrong answers for %r" % (correct,))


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
                             "src": os.path.join("node_modules", "flag-icons", "flags", "4x3", c["code"].lower() + ".svg")})
        for c in members:
            rng = random.Random("%s|flag|%s" % (SEED, c["code"]))
            wrong = pick_wrong(rng, c["code"], [list(names_of)], bad)
            questions.append({"topic": topic, "image": "%s-%s" % (flag_key[c["code"]], slug(c["name"])),
                              "question": FLAG_Q, "option_correct": c["name"],
                              "option2": names_of[wrong[0]], "option3": names_of[wrong[1]],
                              "option4": names_of[wrong[2]]})

    # capitals: same picture as the flag, wrong answers from the same continent
    for topic, _, _, _ in CONTINENTS:
        members = sorted((c for c in cs.values() if c["topic"] == topic and c["code"] not in D.NO_CAPITAL_QUESTION),
                         key=lambda c: slug(c["name"]))
        for c in members:
            rng = random.Random("%s|capital|%s" % (SEED, c["code"]))
            wrong = pick_wrong(rng, c["code"], [[m["code"] for m in members]], bad)
            questions.append({"topic": "Capitals", "image": "%s-%s" % (flag_key[c["code"]], slug(c["name"])),
                              "question": CAPITAL_Q, "option_correct": c["capital"],
                              "option2": cs[wrong[0]]["capital"], "option3": cs[wrong[1]]["capital"],
                              "option4": cs[wrong[2]]["capital"]})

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
            wrong = pick_wrong(rng, label, [by_cat[cat], labels], lbad)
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
