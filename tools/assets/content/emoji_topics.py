"""Every emoji topic, in bank order. A table:

topic: the topic shown to players; several tables may share one.
kind: a short stable name; with the emojibase label it keys the question's id.
base, sheet: first picture key and sheet name of the table's new pictures.
question: the question's text; questions: {category: text} where a category
  asks something else ("{name}" is the row's third column).
table: "## category" starts a category; lines "emojibase label | answer",
  optionally "| name in the question | other right answers, comma separated".
  The three wrong answers come from the answer's own category (its answers,
  and the table's "options" for it), never a look-alike, a more general word
  or another right answer; the build stops when a category cannot give three.
reuse: true when the table asks about pictures another table already shows.
picture: {label: label of another table's picture} to show that one instead.
lookalikes: answers never offered together ("A|B|C").
"""
from content import emoji_facts, emoji_food, emoji_living, emoji_pastimes, emoji_people, emoji_science
from content import emoji_symbols, emoji_things

TOPICS = (emoji_living.TOPICS + emoji_food.TOPICS + emoji_pastimes.TOPICS + emoji_science.TOPICS
          + emoji_people.TOPICS + emoji_things.TOPICS + emoji_symbols.TOPICS + emoji_facts.TOPICS)


def parse_table(text):
    """Rows of an emoji table: category, emojibase label, answer, the name in
    the question and other right answers."""
    rows, cat = [], None
    for line in text.strip().splitlines():
        line = line.strip()
        if not line:
            continue
        if line.startswith("## "):
            cat = line[3:].strip()
            continue
        p = [x.strip() for x in line.split("|")] + ["", ""]
        rows.append({"cat": cat, "src": p[0], "label": p[1], "name": p[2],
                     "also": [a.strip() for a in p[3].split(",") if a.strip()]})
    return rows
