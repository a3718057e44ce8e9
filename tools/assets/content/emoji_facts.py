# Emoji topics that ask what players know about a picture other tables
# already show: animal groups and young, what food is made from, team
# sizes, currencies, card suits and clock faces.
CLASSES = ["Mammal", "Bird", "Reptile", "Amphibian", "Fish", "Insect", "Arachnid", "Crustacean", "Mollusc"]

TOPICS = [
    {
        "topic": "Animal Facts", "kind": "animal_class", "reuse": True,
        "question": "Which group of animals does this belong to?",
        "options": {"class": CLASSES},
        # Only animals whose group is worth thinking about.
        "table": """
## class
bat | Mammal
whale | Mammal
dolphin | Mammal
seal | Mammal
hedgehog | Mammal
otter | Mammal
beaver | Mammal
kangaroo | Mammal
koala | Mammal
sloth | Mammal
hippopotamus | Mammal
mammoth | Mammal
penguin | Bird
flamingo | Bird
dodo | Bird
turtle | Reptile
crocodile | Reptile
lizard | Reptile
snake | Reptile
frog | Amphibian
shark | Fish
blowfish | Fish
tropical fish | Fish
octopus | Mollusc
squid | Mollusc
oyster | Mollusc
snail | Mollusc
crab | Crustacean
lobster | Crustacean
shrimp | Crustacean
spider | Arachnid
scorpion | Arachnid
ant | Insect
honeybee | Insect
butterfly | Insect
lady beetle | Insect
cricket | Insect
cockroach | Insect
mosquito | Insect
bug | Insect
""",
        "lookalikes": [],
    },
    {
        "topic": "Animal Facts", "kind": "animal_young", "reuse": True,
        "question": "What is a young {name} called?",
        # Other right names follow the answer; a generic word such as
        # "Chick" for any young bird counts as right.
        "table": """
## young
dog | Puppy | dog | Pup
cat | Kitten | cat | Kit
cow | Calf | cow
horse | Foal | horse | Colt, Filly
ewe | Lamb | sheep
goat | Kid | goat
pig | Piglet | pig
kangaroo | Joey | kangaroo
koala | Joey | koala
bear | Cub | bear
lion | Cub | lion
tiger | Cub | tiger
duck | Duckling | duck | Chick
swan | Cygnet | swan | Chick
goose | Gosling | goose | Chick
owl | Owlet | owl | Chick
eagle | Eaglet | eagle | Chick
turkey | Poult | turkey | Chick
chicken | Chick | chicken | Poult
frog | Tadpole | frog | Froglet
deer | Fawn | deer | Calf
butterfly | Caterpillar | butterfly | Larva
seal | Pup | seal
whale | Calf | whale
elephant | Calf | elephant
giraffe | Calf | giraffe
hippopotamus | Calf | hippopotamus
llama | Cria | llama
zebra | Foal | zebra | Colt, Filly
donkey | Foal | donkey | Colt, Filly
""",
        "lookalikes": [],
    },
    {
        "topic": "Food and Drink", "kind": "food_made", "reuse": True,
        "question": "What is this mainly made from?",
        "table": """
## made
french fries | Potatoes
popcorn | Corn
taco | Corn
tamale | Corn
chocolate bar | Cocoa beans
wine glass | Grapes
bottle with popping cork | Grapes
beer mug | Barley | | Wheat
cheese wedge | Milk
butter | Milk
baguette bread | Wheat
bread | Wheat
croissant | Wheat | | Milk
pretzel | Wheat
bagel | Wheat
spaghetti | Wheat
falafel | Chickpeas
hot beverage | Coffee beans
teacup without handle | Tea leaves
mate | Yerba mate
sushi | Rice
shallow pan of food | Rice
dango | Rice
sake | Rice
honey pot | Nectar
""",
        "lookalikes": [],
    },
    {
        "topic": "Sports", "kind": "sports_team", "reuse": True,
        "question": "How many players does each side have in play at once in {name}?",
        "options": {"team": ["5", "6", "7", "8", "9", "10", "11", "12", "15"]},
        "table": """
## team
soccer ball | 11 | football (soccer)
american football | 11 | American football
rugby football | 15 | rugby union
basketball | 5 | basketball
volleyball | 6 | volleyball
ice hockey | 6 | ice hockey
field hockey | 11 | field hockey
person playing water polo | 7 | water polo
person playing handball | 7 | handball
""",
        "lookalikes": [],
    },
    {
        "topic": "Animal Facts", "kind": "animal_home", "reuse": True,
        "question": "On which continent does this animal live in the wild?",
        "options": {"home": ["Africa", "Asia", "Europe", "North America", "South America", "Oceania"]},
        # Only animals whose wild home lies on one continent.
        "table": """
## home
kangaroo | Oceania
koala | Oceania
panda | Asia
orangutan | Asia
tiger | Asia
llama | South America
raccoon | North America
turkey | North America
gorilla | Africa
giraffe | Africa
zebra | Africa
hippopotamus | Africa
dodo | Africa
""",
        "lookalikes": [],
    },
    {
        "topic": "Food and Drink", "kind": "food_origin", "reuse": True,
        "question": "Which country does this dish come from?",
        "options": {"origin": ["Japan", "Spain", "Mexico", "China", "Switzerland", "France", "Italy", "Greece",
                               "India", "Thailand", "Portugal", "Peru"]},
        # Only dishes whose home nobody disputes.
        "table": """
## origin
sushi | Japan
dango | Japan
oden | Japan
bento box | Japan
shallow pan of food | Spain
taco | Mexico
moon cake | China
fondue | Switzerland
baguette bread | France
bottle with popping cork | France
pizza | Italy
spaghetti | Italy
""",
        "lookalikes": [],
    },
    {
        "topic": "Landmarks and Buildings", "kind": "places_country", "reuse": True,
        "question": "In which country is this?",
        "options": {"country": ["Japan", "United States", "Chile", "Saudi Arabia", "China", "France", "Italy",
                                "Peru", "Egypt", "India"]},
        "table": """
## country
Statue of Liberty | United States
Tokyo tower | Japan
mount fuji | Japan
moai | Chile
kaaba | Saudi Arabia
Japanese castle | Japan
""",
        "lookalikes": [],
    },
    {
        "topic": "Music and Arts", "kind": "music_family", "reuse": True,
        "question": "Which family of instruments does this belong to?",
        "options": {"family": ["Strings", "Woodwind", "Brass", "Percussion"]},
        # The accordion and the piano belong to more than one family.
        "table": """
## family
saxophone | Woodwind
flute | Woodwind
trumpet | Brass
postal horn | Brass
guitar | Strings
violin | Strings
banjo | Strings
drum | Percussion
maracas | Percussion
bell | Percussion
""",
        "lookalikes": [],
    },
    {
        "topic": "Signs and Symbols", "kind": "symbols_faith", "reuse": True,
        "question": "Which faith is this symbol linked with?",
        "options": {"faith": ["Christianity", "Judaism", "Islam", "Hinduism", "Buddhism", "Sikhism", "Taoism"]},
        "table": """
## faith
latin cross | Christianity
star of David | Judaism
menorah | Judaism
star and crescent | Islam
om | Hinduism
wheel of dharma | Buddhism
khanda | Sikhism
yin yang | Taoism
""",
        "lookalikes": [],
    },
    {
        "topic": "Signs and Symbols", "kind": "symbols_zodiac", "reuse": True,
        "question": "What does this star sign stand for?",
        "table": """
## figure
Aries | Ram
Taurus | Bull
Gemini | Twins
Cancer | Crab
Leo | Lion
Virgo | Maiden
Libra | Scales
Scorpio | Scorpion
Sagittarius | Archer
Capricorn | Goat
Aquarius | Water bearer
Pisces | Fish
""",
        "lookalikes": [],
    },
    {
        "topic": "Everyday Objects", "kind": "currency", "base": 10301, "sheet": "Emoji_Facts",
        "question": "Which currency is this banknote?",
        "picture": {"dollar banknote": "dollar banknote"},
        "table": """
## money
dollar banknote | Dollar
yen banknote | Yen
euro banknote | Euro
pound banknote | Pound
""",
        "lookalikes": [],
    },
    {
        "topic": "Everyday Objects", "kind": "cards", "base": 10311, "sheet": "Emoji_Facts",
        "question": "Which playing card suit is this?",
        "table": """
## suit
spade suit | Spades
heart suit | Hearts
diamond suit | Diamonds
club suit | Clubs
""",
        "lookalikes": [],
    },
    {
        "topic": "Everyday Objects", "kind": "clocks", "base": 10201, "sheet": "Emoji_Facts",
        "question": "What time does this clock show?",
        "table": """
## time
one o’clock | 1:00
one-thirty | 1:30
two o’clock | 2:00
two-thirty | 2:30
three o’clock | 3:00
three-thirty | 3:30
four o’clock | 4:00
four-thirty | 4:30
five o’clock | 5:00
five-thirty | 5:30
six o’clock | 6:00
six-thirty | 6:30
seven o’clock | 7:00
seven-thirty | 7:30
eight o’clock | 8:00
eight-thirty | 8:30
nine o’clock | 9:00
nine-thirty | 9:30
ten o’clock | 10:00
ten-thirty | 10:30
eleven o’clock | 11:00
eleven-thirty | 11:30
twelve o’clock | 12:00
twelve-thirty | 12:30
""",
        # With no numbers on the dial, six o'clock and half past twelve differ
        # only in which hand is longer.
        "lookalikes": ["6:00|12:30"],
    },
]
