#!/usr/bin/env python3
"""Builds the question bank from the content tables and sources.json (what
extract_sources.py read from the content packages): the bank, the facts that
`quizpack validate` checks it against, the id registry, and the list of
pictures to render.

    build_bank.py RESOURCES_DIR BUILD_DIR   write the bank and the picture list
    build_bank.py --check                   rebuild in memory; fail unless the
                                            committed bank, facts and ids match
"""
import json
import math
import os
import random
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from content import countries as C  # noqa: E402
from content import emoji_topics  # noqa: E402
from content.emoji_topics import parse_table  # noqa: E402
from content import flags as F  # noqa: E402
from content import shapes as S  # noqa: E402
from content import templates as T  # noqa: E402
from content import words as W  # noqa: E402
from content.version import BANK_VERSION  # noqa: E402
from translate_bank import translate  # noqa: E402
from wordnet import WordNet  # noqa: E402

SEED = "picture-quiz-1"
SOURCES = os.path.join(HERE, "sources.json")
REGISTRY = os.path.join(HERE, "content", "question_ids.txt")
FACTS = os.path.join(ROOT, "assets", "content", "facts.json")
BANK = os.path.join(ROOT, "assets", "Resources", "jsonData.json")
# Flags that are not rectangles get their own outline instead of a frame.
SHAPED_FLAGS = {"NP"}
# Two flags whose small renderings agree in this share of cells are look-alikes.
FLAG_TWIN_CELLS = 0.9
# Wrong options are drawn from this many of the most fitting candidates.
NEAREST = 6
# A microstate's flag is a wrong option only this alike (colour share plus
# layout share, 2 at most): Andorra beside France, Monaco beside Malta.
MICRO_FLAG_LIKENESS = 1.2


def slug(text):
    s = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    return re.sub(r"[^a-z0-9]+", "-", s.lower()).strip("-")


def rng_for(*parts):
    return random.Random("|".join((SEED,) + parts))


def km_between(a, b):
    if not a or not b:
        return float("inf")
    (lo1, la1), (lo2, la2) = [[math.radians(v) for v in p] for p in (a, b)]
    c = math.sin(la1) * math.sin(la2) + math.cos(la1) * math.cos(la2) * math.cos(lo1 - lo2)
    return 6371 * math.acos(max(-1.0, min(1.0, c)))


class Countries:
    """Sovereign states with every fact a question must not contradict."""

    def __init__(self, src):
        data = src["countries"]
        measured = src["shapes"]["measured"]
        terr = {t: s for s, ts in C.TERRITORIES.items() for t in ts.split()}
        self.by_code = {}
        for code in C.SOVEREIGN:
            e = data[code]
            cont = C.CONTINENT_FIX.get(code, e["continent"])
            held = {cont} | set(C.FAR_PARTS.get(code, {}))
            held |= {data[t]["continent"] for t, s in terr.items() if s == code}
            self.by_code[code] = {
                "code": code,
                "name": C.NAME_FIX.get(code, e["name"]),
                "capitals": C.CAPITALS.get(code, [e["capital"]]),
                "continent": cont,
                "continents_any": sorted(held & set(C.CONTINENT_NAMES)),
                "subregion": e["subregion"],
                "centre": C.CENTRE_FIX.get(code) or measured.get(code, {}).get("centre"),
                "flag_topic": next(k for k, blocks in T.FLAG_TOPICS if any(cont in cs for cs, _, _ in blocks)),
            }
        # Land borders: between drawn, undisputed main pieces for answers;
        # through any territory, claim or map-missed border against wrong options.
        owners = {c: {c} for c in C.SOVEREIGN}
        owners.update({t: {s} for t, s in terr.items()})
        for land, claimants in S.DISPUTED_CLAIMS.items():
            owners[land] = set(claimants)
        disputed = {frozenset(p) for p in S.DISPUTED_BORDERS}
        for c in self.by_code.values():
            c["neighbours"], c["neighbours_any"] = set(), set()
        for a, info in measured.items():
            for b, kind in info["borders"].items():
                for oa in owners.get(a, ()):
                    for ob in owners.get(b, ()):
                        if oa == ob:
                            continue
                        self.by_code[oa]["neighbours_any"].add(ob)
                        if kind == "answer" and a == oa and b == ob and frozenset((a, b)) not in disputed:
                            self.by_code[oa]["neighbours"].add(ob)
        for a, b, _ in C.EXTRA_BORDERS:
            self.by_code[a]["neighbours_any"].add(b)
            self.by_code[b]["neighbours_any"].add(a)
        self.by_name = {c["name"]: c for c in self.by_code.values()}
        for c in self.by_code.values():
            if not c["centre"]:
                raise SystemExit("no centre for %s: nearest-first options would fall back to the alphabet" % c["code"])

    def __getitem__(self, code):
        return self.by_code[code]

    def values(self):
        return [self.by_code[c] for c in sorted(self.by_code)]

    def in_sentence(self, code):
        """The country's name as it reads after "of" or a verb."""
        return ("the " if code in C.NAME_WITH_THE else "") + self.by_code[code]["name"]

    def nearby(self, code, candidates):
        """Candidates from the country's own subregion, from its continent
        (the subregion's too), and from the others, each nearest first."""
        me = self.by_code[code]
        dist = lambda c: (km_between(me["centre"], self.by_code[c]["centre"]), c)
        near = sorted(candidates, key=dist)
        home = [c for c in near if self.by_code[c]["subregion"] == me["subregion"]
                or self.by_code[c]["continent"] == me["continent"]]
        return ([c for c in near if self.by_code[c]["subregion"] == me["subregion"]], home,
                [c for c in near if c not in home])

    def near_options(self, rng, code, answer, candidates, what=""):
        """One of the three nearest of the subregion (M49 subregions are wide:
        Southern Europe runs from Portugal to Greece), then the nearest of the
        continent, then the nearest others."""
        sub, home, rest = self.nearby(code, candidates)
        return pick(rng, answer, [sub[:3], home, rest], what=what, first=1)

    @staticmethod
    def plain(candidates, answer):
        """Without the microstates, unless the answer is one."""
        return [c for c in candidates if answer in C.MICROSTATES or c not in C.MICROSTATES]


def pick(rng, answer, ordered, bad=None, what="", pool=NEAREST, first=3):
    """Three distinct wrong options from the candidate lists in order of
    preference, at most `first` from the first list: each list's first
    `pool` are shuffled; none a look-alike of the answer or of each other."""
    bad = bad or {}
    chosen = []
    for i, cands in enumerate(ordered):
        cands = [c for c in cands if c != answer and c not in bad.get(answer, ())]
        head = cands[:pool] if pool else cands
        rng.shuffle(head)
        limit = first if i == 0 else 3
        for c in head + cands[len(head):]:
            if len(chosen) == 3 or (i == 0 and len(chosen) == limit):
                break
            if c in chosen or any(c in bad.get(x, ()) for x in chosen):
                continue
            chosen.append(c)
    if len(chosen) < 3:
        raise SystemExit("not enough wrong answers for %r%s" % (answer, what))
    return chosen


def groups_of(lines, sep):
    bad = {}
    for g in lines:
        names = [n.strip() for n in g.split(sep)]
        for a in names:
            bad.setdefault(a, set()).update(n for n in names if n != a)
    return bad


class Flags:
    def __init__(self, src):
        self.cells = src["flags"]
        self.bad = {k.upper(): {v.upper() for v in vs} for k, vs in groups_of(F.FLAG_LOOKALIKES, " ").items()}
        codes = sorted(self.cells)
        for i, a in enumerate(codes):
            for b in codes[i + 1:]:
                if self.layout(a, b) >= FLAG_TWIN_CELLS:
                    self.bad.setdefault(a, set()).add(b)
                    self.bad.setdefault(b, set()).add(a)

    def layout(self, a, b):
        x, y = self.cells[a], self.cells[b]
        return sum(p == q for p, q in zip(x, y)) / len(x)

    def colours(self, a, b):
        x, y = self.cells[a], self.cells[b]
        return sum(min(x.count(k), y.count(k)) for k in set(x)) / len(x)

    def likeness(self, a, b):
        return self.colours(a, b) + self.layout(a, b)

    def similar(self, code, candidates):
        """Candidates by likeness of colours and layout, most alike first."""
        return sorted(candidates, key=lambda c: (-self.likeness(code, c), c))


class Registry:
    """Question ids by key; ids of removed questions retire for good."""

    def __init__(self, path):
        self.ids, self.retired = {}, {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                if not line.strip() or line.startswith("#"):
                    continue
                p = line.split()
                key = " ".join(p[1:-1] if p[-1] == "retired" else p[1:])
                (self.retired if p[-1] == "retired" else self.ids)[key] = int(p[0])
        self.next = max(list(self.ids.values()) + list(self.retired.values()) + [-1]) + 1

    def assign(self, keys):
        used = set(keys)
        if len(used) != len(keys):
            raise SystemExit("two questions share a key")
        for k in keys:
            if k in self.retired:
                raise SystemExit("question %r was retired; give it a new key" % k)
        for k in sorted(set(self.ids) - used):
            self.retired[k] = self.ids.pop(k)
        for k in keys:
            if k not in self.ids:
                self.ids[k] = self.next
                self.next += 1
        return self.ids

    def text(self):
        rows = [(i, k, "") for k, i in self.ids.items()] + [(i, k, " retired") for k, i in self.retired.items()]
        head = ("# Question ids: a question keeps its id across bank versions and languages.\n"
                "# The build adds new questions at the end with new ids; a question it no\n"
                "# longer makes is marked retired and its id is never used again.\n"
                "# Lines: id key, or id key retired\n")
        return head + "".join("%d %s%s\n" % r for r in sorted(rows))


class Builder:
    def __init__(self, src):
        self.src = src
        self.cs = Countries(src)
        self.flags = Flags(src)
        self.questions = []  # dicts with "key", the bank fields and "fact"
        self.pictures = []
        self.flag_image = {}
        self.emoji_image = {}  # emojibase label -> image of its first question
        self.wn = WordNet(words=W.WORDS, more_general=W.MORE_GENERAL)

    def add(self, key, topic, image, text, answer, wrong, fact=None, made=None):
        """`made` says what the texts were made of, for the translations:
        the question's template and subject, and each option as a term
        (kind, what) in answer-first order."""
        self.questions.append({"key": key, "topic": topic, "image": image, "question": text,
                               "option_correct": answer, "option2": wrong[0], "option3": wrong[1],
                               "option4": wrong[2], "fact": fact, "made": made})

    def offered_on(self, image):
        return {q[k] for q in self.questions if q["image"] == image for k in ("option2", "option3", "option4")}

    def build_flags(self):
        cs = self.cs
        for topic_key, blocks in T.FLAG_TOPICS:
            topic = T.TOPICS[topic_key]
            members = [c for c in cs.values() if c["flag_topic"] == topic_key]
            for conts, base, sheet in blocks:
                block = sorted((c for c in members if c["continent"] in conts), key=lambda c: slug(c["name"]))
                for i, c in enumerate(block):
                    key = str(base + i)
                    self.flag_image[c["code"]] = "%s-%s" % (key, slug(c["name"]))
                    self.pictures.append({"key": key, "slug": slug(c["name"]), "kind": "flag", "sheet": sheet,
                                          "shaped": c["code"] in SHAPED_FLAGS,
                                          "src": os.path.join("node_modules", "flag-icons", "flags", "4x3",
                                                              c["code"].lower() + ".svg")})
            for c in sorted(members, key=lambda c: slug(c["name"])):
                code = c["code"]
                others = [m["code"] for m in members if m["code"] != code and (
                    code in C.MICROSTATES or m["code"] not in C.MICROSTATES
                    or self.flags.likeness(code, m["code"]) >= MICRO_FLAG_LIKENESS)]
                wrong = pick(rng_for("flag", code), code, [self.flags.similar(code, others)], self.flags.bad)
                self.add("flag:" + code, topic, self.flag_image[code], T.QUESTIONS["flag"], c["name"],
                         [cs[w]["name"] for w in wrong], {"kind": "flag", "subject": code},
                         made_of(T.QUESTIONS["flag"], {}, "country", [code] + wrong))

    def build_capitals(self):
        cs = self.cs
        askable = [c["code"] for c in cs.values() if c["code"] not in C.NO_CAPITAL_QUESTION]
        for c in sorted(cs.values(), key=lambda c: slug(c["name"])):
            code = c["code"]
            if code in C.NO_CAPITAL_QUESTION:
                continue
            # wrong capitals: other countries' first capitals, never one of this country's
            cands = cs.plain([o for o in askable if o != code and cs[o]["capitals"][0] not in c["capitals"]], code)
            wrong = cs.near_options(rng_for("capital", code), code, code, cands)
            kind = "capital_equal" if code in C.CAPITALS_EQUAL else "capital"
            self.add("capital:" + code, T.TOPICS["capital"], self.flag_image[code],
                     T.QUESTIONS[kind].format(country=cs.in_sentence(code)), c["capitals"][0],
                     [cs[w]["capitals"][0] for w in wrong], {"kind": "capital", "subject": code},
                     made_of(T.QUESTIONS[kind], {"country": code}, "capital", [code] + wrong))

    def build_shapes(self, build_dir):
        cs = self.cs
        measured = self.src["shapes"]["measured"]
        drawn = self.src["shapes"]["drawn"]
        self.shape_image = {}
        region = lambda c: next(r for r, conts in S.SHAPE_REGIONS.items() if cs[c]["continent"] in conts)
        for i, code in enumerate(drawn):
            key = str(T.SHAPE_BASE + i)
            self.shape_image[code] = "%s-%s" % (key, slug(cs[code]["name"]))
            self.pictures.append({"key": key, "slug": slug(cs[code]["name"]), "kind": "shape",
                                  "sheet": T.SHAPE_SHEET,
                                  "src": os.path.relpath(os.path.join(build_dir, "shapes", code + ".svg"), HERE)})
        # wrong answers of a similar size, from the same continent first; never
        # a neighbour, which the neighbour question on the same picture may answer
        for code in drawn:
            c = cs[code]
            size = math.log(measured[code]["drawn_km2"])
            apart = lambda m: abs(math.log(max(measured[m]["drawn_km2"], 1)) - size)
            near = sorted((m for m in cs.plain([m["code"] for m in cs.values()], code) if m != code
                           and m in measured and m not in c["neighbours_any"] and region(m) == region(code)),
                          key=lambda m: (apart(m), m))
            alike = [m for m in near if cs[m]["continent"] == c["continent"]
                     and apart(m) <= math.log(S.SHAPE_SIZE_FACTOR)][:8]
            wrong = pick(rng_for("shape", code), code, [alike, [m for m in near if m not in alike][:8]], pool=0,
                         what=" among shapes")
            self.add("shape:" + code, T.TOPICS["shape"], self.shape_image[code], T.QUESTIONS["shape"], c["name"],
                     [cs[w]["name"] for w in wrong], {"kind": "shape", "subject": code},
                     made_of(T.QUESTIONS["shape"], {}, "country", [code] + wrong))

    def build_neighbours(self):
        cs = self.cs
        # Countries with land borders: an island state would be too easy.
        bordered = [c["code"] for c in cs.values() if c["neighbours_any"]]
        order = sorted(cs.values(), key=lambda c: slug(c["name"]))
        for c in order:
            code = c["code"]
            if not c["neighbours"]:
                continue
            image = self.shape_image.get(code, self.flag_image[code])
            # not a name another question on this picture offers as a wrong answer
            offered = self.offered_on(image)
            right = sorted(n for n in c["neighbours"] if cs[n]["name"] not in offered)
            if not right:
                raise SystemExit("every neighbour of %s is a wrong answer on its picture" % code)
            rng = rng_for("neighbour", code)
            answer = rng.choice(right)
            cands = cs.plain([o for o in bordered if o != code and o not in c["neighbours_any"]], answer)
            wrong = cs.near_options(rng, code, answer, cands, " as a neighbour of " + code)
            self.add_neighbour("neighbour", c, image, answer, wrong)
        # The other way round on the flag: three neighbours and the nearest
        # country that does not border, which is right.
        for c in order:
            code = c["code"]
            if len(c["neighbours"]) < S.NEIGHBOUR_SECOND_MIN:
                continue
            image = self.flag_image[code]
            # none the answer of another question on the picture (a country
            # without a shape asks "which borders" on its flag too)
            answers = {q["option_correct"] for q in self.questions if q["image"] == image}
            borders = sorted(n for n in c["neighbours"] if cs[n]["name"] not in answers)
            if len(borders) < 3:
                continue
            rng = rng_for("not_neighbour", code)
            wrong = rng.sample(borders, 3)
            offered = self.offered_on(image) | {cs[w]["name"] for w in wrong}
            # nor a name a neighbour's name is part of ("South Sudan" beside "Sudan")
            cands = [o for o in bordered if o != code and o not in c["neighbours_any"] and cs[o]["name"] not in offered
                     and not any(self.wn.more_general(cs[w]["name"], cs[o]["name"]) for w in wrong)]
            if not any(w in C.MICROSTATES for w in wrong):
                cands = cs.plain(cands, None)
            tier = next((t for t in cs.nearby(code, cands)[1:] if t), None)
            if not tier:
                raise SystemExit("no country near %s fits as one that does not border it" % code)
            answer = rng.choice(tier[:3])
            self.add_neighbour("not_neighbour", c, image, answer, wrong)

    def add_neighbour(self, kind, c, image, answer, wrong):
        cs, code = self.cs, c["code"]
        template = T.QUESTIONS[kind]
        self.add("%s:%s" % (kind, code), T.TOPICS["neighbour"], image,
                 template.format(country=cs.in_sentence(code)), cs[answer]["name"], [cs[w]["name"] for w in wrong],
                 {"kind": kind, "subject": code}, made_of(template, {"country": code}, "country", [answer] + wrong))

    def build_continents(self):
        cs = self.cs
        names = C.CONTINENT_NAMES
        for c in sorted(cs.values(), key=lambda c: slug(c["name"])):
            code = c["code"]
            free = [k for k in names if k not in c["continents_any"]]
            # a country with land on four continents or more has no fair question
            if code in C.NO_CONTINENT_QUESTION or len(free) < 3:
                continue
            wrong = pick(rng_for("continent", code), c["continent"], [sorted(free)], pool=0)
            self.add("continent:" + code, T.TOPICS["continent"], self.flag_image[code],
                     T.QUESTIONS["continent"].format(country=cs.in_sentence(code)), names[c["continent"]],
                     [names[w] for w in wrong], {"kind": "continent", "subject": code},
                     made_of(T.QUESTIONS["continent"], {"country": code}, "continent", [c["continent"]] + wrong))

    def build_emoji(self):
        emoji = self.src["emoji"]
        seen = set()
        for t in emoji_topics.TOPICS:
            rows = parse_table(t["table"])
            bad = groups_of(t["lookalikes"], "|")
            labels = [r["label"] for r in rows]
            if not t.get("reuse") and len(set(labels)) != len(labels):
                raise SystemExit("duplicate answer in " + t["topic"])
            for g in bad:
                if g not in labels:
                    raise SystemExit("look-alike name %r not in %s" % (g, t["topic"]))
            by_cat = {}
            for r in rows:
                by_cat.setdefault(r["cat"], [])
                if r["label"] not in by_cat[r["cat"]]:
                    by_cat[r["cat"]].append(r["label"])
            for cat, extra in t.get("options", {}).items():
                by_cat[cat] += [o for o in extra if o not in by_cat[cat]]
            # a more general word is never a wrong option
            for cat, members in by_cat.items():
                for a in members:
                    for w in members:
                        if a != w and self.wn.more_general(w, a):
                            bad.setdefault(a, set()).add(w)
            for i, r in enumerate(rows):
                src, label = r["src"], r["label"]
                e = emoji[src]
                if e["group"] in ("smileys-emotion", "component", "flags"):
                    raise SystemExit("unsuitable emoji %r" % src)
                shown = src if t.get("reuse") else t.get("picture", {}).get(src)
                if shown is None:
                    if e["hexcode"] in seen:
                        raise SystemExit("emoji used twice: %r" % src)
                    seen.add(e["hexcode"])
                    key = str(t["base"] + i)
                    self.pictures.append({"key": key, "slug": slug(label), "kind": "emoji", "sheet": t["sheet"],
                                          "src": e["file"], "emoji": e["hexcode"], "label": src})
                    image = "%s-%s" % (key, slug(label))
                    self.emoji_image.setdefault(src, image)
                elif shown in self.emoji_image:
                    image = self.emoji_image[shown]
                else:
                    raise SystemExit("%s asks about %r, which no earlier table shows" % (t["topic"], shown))
                row_bad = {label: bad.get(label, set()) | set(r["also"])}
                wrong = pick(rng_for(t["kind"] if t.get("reuse") else t["topic"], src), label, [by_cat[r["cat"]]],
                             dict(bad, **row_bad), " in %s/%s" % (t["topic"], r["cat"]), pool=0)
                template = t.get("questions", {}).get(r["cat"], t["question"])
                made = made_of(template, {"name": r["name"]} if r["name"] else {}, "label", [label] + wrong)
                made.update(table=t["kind"], src=src, cat=r["cat"],
                            others=[c for c in by_cat[r["cat"]] if c != label and c not in row_bad[label]], bad=bad)
                self.add("emoji:%s:%s" % (t["kind"], src), t["topic"], image, template.format(name=r["name"]), label,
                         wrong, made=made)

    def build(self, build_dir):
        self.build_flags()
        self.build_capitals()
        self.build_shapes(build_dir)
        self.build_neighbours()
        self.build_continents()
        self.build_emoji()
        keys = [p["key"] for p in self.pictures]
        if len(set(keys)) != len(keys):
            raise SystemExit("picture keys collide")


def made_of(template, subject, term, options):
    return {"template": template, "subject": subject, "options": [(term, o) for o in options]}


def outputs(b, registry):
    ids = registry.assign([q["key"] for q in b.questions])
    qs = sorted(b.questions, key=lambda q: ids[q["key"]])
    bank = {"version": BANK_VERSION, "questions": [
        {"id": ids[q["key"]], "topic": q["topic"], "image": q["image"], "question": q["question"],
         "option_correct": q["option_correct"], "option2": q["option2"], "option3": q["option3"],
         "option4": q["option4"]} for q in qs]}
    measured = b.src["shapes"]["measured"]
    cs = b.cs
    facts = {
        "goals": dict(T.GOALS, groups=T.GROUPS),
        "continents": C.CONTINENT_NAMES,
        "countries": {c["code"]: {
            "name": c["name"], "in_sentence": cs.in_sentence(c["code"]), "capitals": c["capitals"],
            "continent": c["continent"],
            "continents_any": c["continents_any"], "subregion": c["subregion"],
            "neighbours": sorted(c["neighbours"]), "neighbours_any": sorted(c["neighbours_any"]),
            "flag_lookalikes": sorted(b.flags.bad.get(c["code"], set()) & set(C.SOVEREIGN)),
            "km2": measured.get(c["code"], {}).get("drawn_km2"),
        } for c in cs.values()},
        # with the flags alike enough to a microstate's to stand beside it
        "microstates": {m: {"flags_alike": sorted(o for o in C.SOVEREIGN if o != m and o in b.flags.cells
                                                  and b.flags.likeness(m, o) >= MICRO_FLAG_LIKENESS)}
                        for m in sorted(C.MICROSTATES)},
        "shapes": {"gap_km": S.SHAPE_GAP_KM, "min_share": S.SHAPE_MIN_SHARE, "size_factor": S.SHAPE_SIZE_FACTOR,
                   "countries": {
            code: {"land_km2": measured[code]["land_km2"], "drawn_km2": measured[code]["drawn_km2"],
                   "left_out": [[p["km2"], p["gap_km"]] for p in measured[code]["left_out"] if p["km2"] > 0]}
            for code in b.src["shapes"]["drawn"]}},
        "questions": {str(ids[q["key"]]): q["fact"] for q in qs if q["fact"]},
        "words": W.WORDS,
        "more_general": W.MORE_GENERAL,
    }
    bank_text = json.dumps(bank, indent=2, ensure_ascii=False) + "\n"
    facts_text = json.dumps(facts, indent=1, ensure_ascii=False, sort_keys=True) + "\n"
    translated = {code: (json.dumps(tb, indent=2, ensure_ascii=False) + "\n", cover)
                  for code, (tb, cover) in translate(b, bank, ids).items()}
    return bank_text, facts_text, registry.text(), bank, translated


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def translated_path(resources, code):
    return os.path.join(resources, "jsonData.%s.json" % code)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    check = sys.argv[1:] == ["--check"]
    if not check and len(sys.argv) != 3:
        raise SystemExit(__doc__)
    with open(SOURCES, encoding="utf-8") as f:
        src = json.load(f)
    build_dir = os.path.join(HERE, "build") if check else sys.argv[2]
    b = Builder(src)
    b.build(build_dir)
    bank_text, facts_text, registry_text, bank, translated = outputs(b, Registry(REGISTRY))
    if check:
        files = [("bank", BANK, bank_text), ("facts", FACTS, facts_text), ("question ids", REGISTRY, registry_text)]
        files += [("%s bank" % code, translated_path(os.path.dirname(BANK), code), text)
                  for code, (text, _) in translated.items()]
        differ = [name for name, path, text in files if not os.path.exists(path) or read(path) != text]
        if differ:
            print("build_bank: the committed %s differ from a rebuild; run tools/assets/make_assets.sh"
                  % ", ".join(differ))
            return 1
        print("build_bank: the bank, its facts, its ids and its %d translations rebuild byte for byte (%d questions)"
              % (len(translated), len(bank["questions"])))
        return 0
    write(os.path.join(sys.argv[1], "jsonData.json"), bank_text)
    for code, (text, cover) in translated.items():
        write(translated_path(sys.argv[1], code), text)
        done = sum(d for d, _ in cover.values())
        geo = [cover[t] for t in T.GROUPS["Geography"]]
        print("bank %s: %d of %d questions translated, geography %d of %d, the rest in English" % (
            code, done, len(bank["questions"]), sum(d for d, _ in geo), sum(n for _, n in geo)))
    write(FACTS, facts_text)
    write(REGISTRY, registry_text)
    write(os.path.join(build_dir, "pictures.json"), json.dumps(b.pictures, indent=1, ensure_ascii=False))
    topics = {}
    for q in bank["questions"]:
        topics[q["topic"]] = topics.get(q["topic"], 0) + 1
    geo = sum(n for t, n in topics.items() if t in T.GROUPS["Geography"])
    print("bank v%d: %d questions, %d pictures, geography %.1f %%" % (
        BANK_VERSION, len(bank["questions"]), len(b.pictures), 100.0 * geo / len(bank["questions"])))
    for k, v in topics.items():
        print("  %-26s %d" % (k, v))
    return 0


if __name__ == "__main__":
    sys.exit(main())
