# Our own small table beside WordNet for the "more general word" rule: what
# an answer means where WordNet names it otherwise, and more general words
# WordNet does not give.
WORDS = {
    "Glowing star": "star",
    "Ladybird": "ladybug",
}
MORE_GENERAL = {
}
