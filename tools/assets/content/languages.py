"""The languages the bank is translated into. Each has a table module
lang_XX.py (XX its code, as in po/XX.po) and makes jsonData.XX.json beside
the English bank: the same questions in the same order, with the same ids,
pictures and version; only the texts differ.

A language's table:

COMPLETE: True when every question must be translated (the build stops and
  names what is missing); False lets a question without every one of its
  texts stay English, whole: topic, question and options together.
TOPICS: {English topic: topic}.
QUESTIONS: {English question or template: question}. Templates fill
  {country} (the country as it reads in running text, with its article),
  {of_country} (after the language's "of": "del Reino Unido", "du Canada"),
  {name} and {of_name} (a table's name in the question, from NAMES_IN_TEXT).
  A template with {country} whose verb agrees with it is a pair (singular,
  plural), the plural for names whose article is in PLURAL ("están los
  Estados Unidos", "se trouvent les Pays-Bas").
of(phrase): the phrase after the language's "of", contracted as the
  language writes it.
NAMES: {ISO code: name} where the name i18n-iso-countries gives (in
  sources.json) is not the one we use; ARTICLES: {ISO code: article} for
  the names that take one in running text.
CAPITALS: {ISO code: the capital's name}; CONTINENTS: {continent code: name}.
EMOJI: {table kind: {English answer: answer}} where the emoji's own name in
  the language (emojibase-data's annotation, in sources.json) is not the
  answer, and for answers that name no emoji (a group, a material); an
  answer that is a country's or a continent's English name is translated
  as that country or continent.
NAMES_IN_TEXT: {table kind: {English name in the question: phrase}}.
TABLES: {table kind: a table of its own} where the language's words do not
  map one to one on the English ones (its young animals): the same rows
  (by emojibase label), its own answers and other right answers, and the
  wrong options drawn again from its answers.
GENERIC: {table kind: [answers]} that are right for every row (never wrong).

Where a translation would offer the same option twice, or the answer
again, the next fitting wrong option of the English question's candidates
takes its place.
"""
LANGUAGES = ["es", "fr"]
