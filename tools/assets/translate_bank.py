"""Builds the translated banks from the English build: each question's
texts made again from what they were made of (country codes, continents,
emoji names, templates) with a language's table (content/lang_XX.py) and the
names sources.json holds in that language. The format of a language's
table is described in content/languages.py."""
import importlib
import random

from content import countries as C
from content import emoji_topics
from content.emoji_topics import parse_table
from content.languages import LANGUAGES

FIELDS = ("option_correct", "option2", "option3", "option4")


class Missing(Exception):
    """A text the language's tables do not give."""


def cap(text):
    return text[:1].upper() + text[1:]


def fold(text):
    return text.casefold().strip()


def parse_rows(text):
    """A language's own table by emojibase label, in the English tables' format."""
    return {r["src"]: dict(r, answer=r["label"]) for r in parse_table(text)}


class Language:
    def __init__(self, code, src, english_countries):
        self.code = code
        self.t = importlib.import_module("content.lang_" + code)
        self.names = dict(src["country_names"][code], **self.t.NAMES)
        self.emoji_src = src["emoji"]
        self.english_country = {c["name"]: c["code"] for c in english_countries}
        self.english_continent = {v: k for k, v in C.CONTINENT_NAMES.items()}
        # English answer -> emoji label, per table, for the emojibase names
        self.row_of = {}
        self.tables = {t["kind"]: t for t in emoji_topics.TOPICS}
        for t in emoji_topics.TOPICS:
            if t.get("reuse"):
                continue
            self.row_of[t["kind"]] = {r["label"]: r["src"] for r in parse_table(t["table"])}
        self.own = {k: parse_rows(v) for k, v in getattr(self.t, "TABLES", {}).items()}

    def need(self, table, key, what):
        if key not in table:
            raise Missing("%s %r" % (what, key))
        return table[key]

    def country(self, code):
        return self.need(self.names, code, "country")

    def running(self, code):
        art = self.t.ARTICLES.get(code, "")
        name = self.country(code)
        return self.t.running(art, name)

    def label(self, kind, english):
        own = self.t.EMOJI.get(kind, {})
        if english in own:
            return own[english]
        # Numbers and clock times read the same in every language.
        if english.replace(":", "").isdigit():
            return english
        src = self.row_of.get(kind, {}).get(english)
        if src is not None:
            return cap(self.emoji_src[src]["labels"][self.code])
        if english in self.english_country:
            return self.country(self.english_country[english])
        if english in self.english_continent:
            return self.need(self.t.CONTINENTS, self.english_continent[english], "continent")
        raise Missing("%s answer %r" % (kind, english))

    def term(self, term, kind=None):
        what, key = term
        if what == "country":
            return self.country(key)
        if what == "capital":
            return self.need(self.t.CAPITALS, key, "capital")
        if what == "continent":
            return self.need(self.t.CONTINENTS, key, "continent")
        return self.label(kind, key)

    def text(self, made):
        template = self.need(self.t.QUESTIONS, made["template"], "question")
        fill = {}
        subject = made["subject"]
        if isinstance(template, tuple):
            # (singular, plural): the verb agrees with a plural name.
            plural = self.t.ARTICLES.get(subject.get("country"), "") in self.t.PLURAL
            template = template[1 if plural else 0]
        if "country" in subject:
            fill["country"] = self.running(subject["country"])
            fill["of_country"] = self.t.of(fill["country"])
        if "name" in subject:
            names = self.t.NAMES_IN_TEXT.get(made.get("table"), {})
            fill["name"] = self.need(names, subject["name"], "name in the question")
            fill["of_name"] = self.t.of(fill["name"])
        return template.format(**fill)

    def options(self, q):
        made = q["made"]
        kind = made.get("table")
        if kind in self.own:
            return self.own_options(q)
        opts = [self.term(t, kind) for t in made["options"]]
        if kind is None:
            return opts
        # An emoji question: the same wrong options unless the language's
        # words make one the answer again or repeat another.
        generic = {fold(g) for g in getattr(self.t, "GENERIC", {}).get(kind, [])}
        english_wrong = [t[1] for t in made["options"][1:]]
        chosen_en, chosen = [], [opts[0]]
        spare = [c for c in made["others"] if c not in english_wrong]
        for en, tr in zip(english_wrong, opts[1:]):
            while not self.fits(tr, chosen, generic):
                en = self.next_spare(spare, chosen_en, chosen, kind, generic, made["bad"], q["key"])
                tr = self.label(kind, en)
            chosen_en.append(en)
            chosen.append(tr)
        return chosen

    def fits(self, text, chosen, generic):
        # Nor a more general word: in Spanish and French the head noun
        # comes first, so "Tren" names a "Tren ligero" too.
        head = fold(chosen[0]).startswith(fold(text) + " ")
        return fold(text) not in {fold(c) for c in chosen} and fold(text) not in generic and not head

    def next_spare(self, spare, chosen_en, chosen, kind, generic, bad, key):
        while spare:
            en = spare.pop(0)
            if any(en in bad.get(x, ()) for x in chosen_en):
                continue
            try:
                tr = self.label(kind, en)
            except Missing:
                continue
            if self.fits(tr, chosen, generic):
                return en
        raise SystemExit("%s: %s has no three distinct wrong options" % (self.code, key))

    def own_options(self, q):
        made = q["made"]
        rows = self.own[made["table"]]
        row = self.need(rows, made["src"], "row of " + made["table"])
        generic = {fold(g) for g in getattr(self.t, "GENERIC", {}).get(made["table"], [])}
        right = {fold(row["answer"])} | {fold(a) for a in row["also"]} | generic
        cands = []
        for r in rows.values():
            if r["cat"] == row["cat"] and fold(r["answer"]) not in right and r["answer"] not in cands:
                cands.append(r["answer"])
        if len(cands) < 3:
            raise SystemExit("%s: %s has no three wrong options" % (self.code, q["key"]))
        rng = random.Random("|".join(("picture-quiz-1", self.code, q["key"])))
        rng.shuffle(cands)
        return [row["answer"]] + cands[:3]

    def own_text(self, q):
        made = q["made"]
        row = self.need(self.own[made["table"]], made["src"], "row of " + made["table"])
        template = self.need(self.t.QUESTIONS, made["template"], "question")
        return template.format(name=row["name"], of_name=self.t.of(row["name"]))

    def question(self, q, english):
        """The question in this language, or the English record whole when
        a text is missing and the language may fall back."""
        try:
            topic = self.need(self.t.TOPICS, q["topic"], "topic")
            kind = q["made"].get("table")
            text = self.own_text(q) if kind in self.own else self.text(q["made"])
            opts = self.options(q)
        except Missing as e:
            if self.t.COMPLETE:
                raise SystemExit("%s: %s lacks a translation: %s" % (self.code, q["key"], e))
            return dict(english), False
        if len({fold(o) for o in opts}) != 4:
            raise SystemExit("%s: %s offers an option twice: %s" % (self.code, q["key"], opts))
        out = dict(english, topic=topic, question=text)
        out.update(zip(FIELDS, opts))
        return out, True


def translate(builder, bank, ids):
    """{code: (bank, {topic: (translated, questions)})}."""
    by_id = {q["id"]: q for q in bank["questions"]}
    out = {}
    for code in LANGUAGES:
        lang = Language(code, builder.src, builder.cs.values())
        questions, cover = [], {}
        for q in sorted(builder.questions, key=lambda q: ids[q["key"]]):
            tq, done = lang.question(q, by_id[ids[q["key"]]])
            questions.append(tq)
            c = cover.setdefault(q["topic"], [0, 0])
            c[0] += done
            c[1] += 1
        for topic in getattr(lang.t, "REQUIRED_TOPICS", []):
            done, total = cover.get(topic, (0, 0))
            if done != total:
                raise SystemExit("%s: %s is required whole; %d of %d questions translated" % (code, topic, done, total))
        out[code] = ({"version": bank["version"], "questions": questions}, cover)
    return out
