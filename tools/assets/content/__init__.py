"""Curated content tables of the question bank, one module per subject.

Everything a translation step keys by lives here under stable keys: country
names by ISO code, continent names by continent code, question templates by
kind, emoji answers by their emojibase label.
"""
