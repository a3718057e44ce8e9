#!/usr/bin/env python3
"""Checks the generated bank against the sprite sheets and the look-alike rules."""
import json
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import bank_data as D  # noqa: E402
import build_bank as B  # noqa: E402

KEYS = ["id", "topic", "image", "question", "option_correct", "option2", "option3", "option4"]
OPTS = KEYS[4:]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("not a PNG: " + path)
    return struct.unpack(">II", head[16:24])


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets", "Resources")
    build = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "build")
    with open(os.path.join(build, "shapes", "shapes.json"), encoding="utf-8") as f:
        shapes = json.load(f)
    errors = []
    err = errors.append

    path = os.path.join(res, "jsonData.json")
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        err("bank has a BOM")
    bank = json.loads(raw.decode("utf-8"))
    if raw.decode("utf-8") != json.dumps(bank, indent=2, ensure_ascii=False) + "\n":
        err("bank is not in the canonical layout")
    if list(bank) != ["version", "questions"] or not isinstance(bank["version"], int) or bank["version"] < 1:
        err("bad bank header")
    qs = bank["questions"]

    # look-alike tables
    cs = B.countries()
    by_name = {c["name"]: c for c in cs.values()}
    by_capital = {c["capital"]: c for c in cs.values() if c["code"] not in D.NO_CAPITAL_QUESTION}
    flag_bad = B.flag_groups()
    emoji_bad = {t["topic"]: B.label_groups(t) for t in D.EMOJI_TOPICS}
    emoji_cat = {t["topic"]: {label: cat for cat, _, label in B.parse_table(t["table"])} for t in D.EMOJI_TOPICS}
    continent_of = {v: k for k, v in D.CONTINENT_NAMES.items()}
    flag_topics = {t for t, _, _, _ in B.CONTINENTS}

    with open(os.path.join(res, "Atlas_Mapping.json"), encoding="utf-8") as f:
        mapping_text = f.read()
    mapping = {}
    for line in mapping_text.splitlines():
        strs = re.findall(r'"([^"]*)"', line)
        if not strs:
            continue
        if len(strs) != 4 or strs[1] != "sprite" or not re.fullmatch(r"\d+", strs[0]):
            err("odd mapping line: " + line)
            continue
        mapping[strs[0]] = (strs[2], strs[3])
    if json.loads(mapping_text).keys() != mapping.keys():
        err("mapping lines and JSON disagree")

    sheets = {}
    for key, (sprite, sheet) in mapping.items():
        if sprite != key:
            err("mapping %s names sprite %s" % (key, sprite))
        if sheet not in sheets:
            base = os.path.join(res, "Atlas", sheet[:-4])
            try:
                with open(base + ".json", encoding="utf-8") as f:
                    meta = json.load(f)
                w, h = png_size(base + ".png")
                if w > 2048 or h > 2048:
                    err("sheet too big: " + sheet)
                if meta["image"] != sheet:
                    err("sheet json names %s" % meta["image"])
                rects = {}
                for s in meta["sprites"]:
                    rects[s["name"]] = s
                    if s["x"] < 0 or s["y"] < 0 or s["x"] + s["w"] > w or s["y"] + s["h"] > h:
                        err("sprite %s outside %s" % (s["name"], sheet))
                sheets[sheet] = rects
            except (OSError, ValueError, KeyError) as e:
                err("sheet %s: %s" % (sheet, e))
                sheets[sheet] = {}
        if sprite not in sheets[sheet]:
            err("sprite %s missing from %s" % (sprite, sheet))

    ids, suffix_of, topics = set(), {}, {}
    for n, q in enumerate(qs):
        if list(q) != KEYS:
            err("question %d has keys %s" % (n, list(q)))
            continue
        if q["id"] != n or q["id"] in ids:
            err("id %r out of order or repeated" % q["id"])
        ids.add(q["id"])
        topics[q["topic"]] = topics.get(q["topic"], 0) + 1
        opts = [q[k] for k in OPTS]
        if any(not isinstance(o, str) or not o.strip() for o in opts) or len(set(opts)) != 4:
            err("question %d options: %s" % (n, opts))
        if not q["question"].strip():
            err("question %d has no text" % n)
        m = re.fullmatch(r"(\d+)-([a-z0-9]+(?:-[a-z0-9]+)*)", q["image"])
        if not m:
            err("question %d image name %r" % (n, q["image"]))
            continue
        key, suffix = m.groups()
        if suffix_of.setdefault(key, suffix) != suffix:
            err("picture key %s used for %s and %s" % (key, suffix_of[key], suffix))
        if key not in mapping:
            err("picture %s not mapped" % key)
        # look-alikes and sovereign states
        if q["topic"] in flag_topics or q["topic"] == "Capitals":
            table = by_name if q["topic"] in flag_topics else by_capital
            found = [table.get(o) for o in opts]
            if None in found:
                err("question %d has an answer that is no sovereign state: %s" % (n, opts))
                continue
            codes = [c["code"] for c in found]
            if q["topic"] in flag_topics and any(c["topic"] != q["topic"] for c in found):
                err("question %d mixes continents" % n)
            if q["topic"] == "Capitals" and len({c["topic"] for c in found}) != 1:
                err("question %d mixes continents" % n)
            if q["topic"] == "Capitals" and suffix != B.slug(found[0]["name"]):
                err("question %d shows the wrong flag" % n)
            for i, a in enumerate(codes):
                for b in codes[i + 1:]:
                    if b in flag_bad.get(a, ()):
                        err("question %d offers look-alike flags %s and %s" % (n, a, b))
            if q["topic"] == "Capitals" and q["question"] != B.CAPITAL_Q % B.in_sentence(found[0]):
                err("question %d names another country than its flag" % n)
        elif q["topic"] in (B.SHAPE_TOPIC, B.NEIGHBOUR_TOPIC, B.CONTINENT_TOPIC):
            if q["topic"] == B.CONTINENT_TOPIC:
                shown = next((c for c in cs.values() if B.slug(c["name"]) == suffix), None)
                if shown is None or q["question"] != B.CONTINENT_Q % B.in_sentence(shown):
                    err("question %d names another country than its flag" % n)
                elif continent_of.get(opts[0]) != shown["continent"] or any(o not in continent_of for o in opts):
                    err("question %d: %s is not on %s" % (n, shown["name"], opts[0]))
                continue
            found = [by_name.get(o) for o in opts]
            if None in found:
                err("question %d has an answer that is no sovereign state: %s" % (n, opts))
                continue
            codes = [c["code"] for c in found]
            if q["topic"] == B.SHAPE_TOPIC:
                if suffix != B.slug(found[0]["name"]):
                    err("question %d shows another shape" % n)
                if len({B.shape_region(c) for c in found}) != 1:
                    err("question %d mixes regions" % n)
            else:
                shown = next((c for c in cs.values() if B.slug(c["name"]) == suffix), None)
                if shown is None or q["question"] != B.NEIGHBOUR_Q % B.in_sentence(shown):
                    err("question %d names another country than its picture" % n)
                    continue
                near = set(shapes[shown["code"]]["neighbours"])
                if codes[0] not in near:
                    err("question %d: %s does not border %s" % (n, opts[0], shown["name"]))
                for c in codes[1:]:
                    if c in near or c == shown["code"]:
                        err("question %d: wrong answer %s borders %s" % (n, c, shown["name"]))
        elif q["topic"] in emoji_bad:
            bad = emoji_bad[q["topic"]]
            for i, a in enumerate(opts):
                for b in opts[i + 1:]:
                    if b in bad.get(a, ()):
                        err("question %d offers look-alikes %s and %s" % (n, a, b))
            cats = {emoji_cat[q["topic"]].get(o) for o in opts}
            if len(cats) != 1 or None in cats:
                err("question %d takes wrong answers from another category: %s" % (n, opts))
        else:
            err("unknown topic %r" % q["topic"])

    if len(qs) < 1500:
        err("only %d questions" % len(qs))
    if len(topics) < 16:
        err("only %d topics" % len(topics))

    for e in errors[:50]:
        print("FAIL:", e)
    print("bank v%s: %d questions in %d topics, %d pictures on %d sheets" % (
        bank.get("version"), len(qs), len(topics), len(mapping), len(sheets)))
    for t, k in topics.items():
        print("  %-26s %d" % (t, k))
    print("check_bank: %s" % ("all checks passed" if not errors else "%d problems" % len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
