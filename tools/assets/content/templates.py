# Topic names and question templates of the geography questions, keyed by
# kind; "{country}" is the country's name as it reads in running text.
QUESTIONS = {
    "flag": "Which country does this flag belong to?",
    "capital": "What is the capital of {country}?",
    "capital_equal": "Which city is one of the capitals of {country}?",
    "shape": "Which country has this shape?",
    "neighbour": "Which country borders {country}?",
    "not_neighbour": "Which country does NOT border {country}?",
    "continent": "On which continent is {country}?",
}
TOPICS = {
    "flags_europe": "Flags of Europe",
    "flags_africa": "Flags of Africa",
    "flags_asia_oceania": "Flags of Asia and Oceania",
    "flags_americas": "Flags of the Americas",
    "capital": "Capitals",
    "shape": "Country Shapes",
    "neighbour": "Neighbours",
    "continent": "Continents",
}
# Flag topics: (topic key, [(continents, first picture key, sheet), ...]).
# Oceania alone has too few flags for a topic and joins Asia.
FLAG_TOPICS = [
    ("flags_europe", [({"EU"}, 1001, "Flags_Europe")]),
    ("flags_africa", [({"AF"}, 1201, "Flags_Africa")]),
    ("flags_asia_oceania", [({"AS"}, 1401, "Flags_Asia"), ({"OC"}, 1801, "Flags_Oceania")]),
    ("flags_americas", [({"NA", "SA"}, 1601, "Flags_Americas")]),
]
SHAPE_BASE, SHAPE_SHEET = 3001, "Shapes"

# What the bank must reach: every topic a player can choose holds at least
# min_topic questions, and no group of topics more than its share.
GOALS = {"min_questions": 2000, "min_topic": 30, "max_share": {"Geography": 0.5}}
GROUPS = {"Geography": sorted(TOPICS.values())}
