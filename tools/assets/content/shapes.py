# Country shapes (Natural Earth 1:50m through world-atlas) and the land
# borders measured on the same map. The rules below are written out for
# players in the credits (BORDER_RULE, SHAPE_RULE).

# Disputed land: the United Nations' position where it has one, the line of
# actual control where it takes no side.
BORDER_RULE = (
    "Borders follow the United Nations. Land the UN holds to belong to a state that does not control it "
    "is drawn with that state: Crimea with Ukraine, Northern Cyprus with Cyprus, Somaliland with Somalia, "
    "Kosovo with Serbia, the West Bank and Gaza as the State of Palestine. Where the UN takes no side on a "
    "line (Kashmir, Aksai Chin, Arunachal Pradesh and other disputed frontiers), the line of actual control "
    "is drawn. Territories whose status is open (Western Sahara, Taiwan) are drawn with no state. A border "
    "that runs through disputed land never answers a question about neighbours."
)
# Natural Earth parts drawn with the state the UN recognises them in, and
# land Natural Earth leaves to no one that a state holds.
SHAPE_MERGE = {"N. Cyprus": "CY", "Somaliland": "SO", "Kosovo": "RS", "Siachen Glacier": "IN"}
SHAPE_MOVES = [{"from": "RU", "to": "UA", "box": [32.4, 36.7, 44.3, 46.3], "name": "Crimea"}]
# The map draws the Golan Heights inside Israel and cannot be cut on the UN's
# line there: neither outline is drawn, and their border answers nothing.
SHAPE_NOT_ON_UN_LINE = {"IL", "SY"}
DISPUTED_BORDERS = [("IL", "SY")]
# Land of open status and the states that claim it: its borders count as
# theirs against wrong options, never as an answer.
DISPUTED_CLAIMS = {"EH": ["MA"], "TW": ["CN"]}

# Whole countries: every piece of land within SHAPE_GAP_KM of another drawn
# piece is drawn, starting from the largest, so an archipelago is one
# country; pieces farther out are the country's distant overseas land and
# are left out. What is drawn must hold at least SHAPE_MIN_SHARE of the land
# that is not left out by that rule.
SHAPE_GAP_KM = 830
SHAPE_MIN_SHARE = 0.97
SHAPE_RULE = (
    "Country shapes show the whole country: every island and exclave within %d km of the rest is drawn, "
    "so an archipelago is one shape. Only land farther out is left off (overseas regions and remote "
    "islands such as French Guiana, Hawaii, the Canary Islands, the Galápagos and Easter Island)." % SHAPE_GAP_KM
)
# States too small to show an outline.
SHAPE_MIN_KM2 = 5000
# Outlines that are a scatter of islands with no recognisable shape at card size.
SHAPE_SKIP = {"BS", "FJ", "VU", "SB", "KI", "MH", "FM", "TV", "TO", "PW", "MV", "SC"}

# A border answers "Which country borders X?" only where it joins drawn
# pieces that each hold at least this share of their country's land: not
# through a tiny exclave (Ceuta, Kaliningrad) or land left off the shape.
# Every border, through any territory, keeps a country from being a wrong option.
ANSWER_PIECE_SHARE = 0.005
# Countries with this many answering neighbours get a second neighbour
# question on their other picture, the other way round: which country does
# not border them, among three that do. (Asking "which borders" twice gave
# one text two right answers in a game.)
NEIGHBOUR_SECOND_MIN = 3

# Wrong options of shape questions: countries of a similar size (within this
# factor) from the same continent first, then the most similar in size from
# the same region.
SHAPE_SIZE_FACTOR = 4
SHAPE_REGIONS = {
    "Europe": {"EU"}, "Africa": {"AF"}, "Asia and Oceania": {"AS", "OC"}, "Americas": {"NA", "SA"},
}
