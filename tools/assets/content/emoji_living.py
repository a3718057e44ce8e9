# Emoji topics about living things: animals, plants and the weather.
# The format of a table is described in emoji_topics.py.
TOPICS = [
    {
        "topic": "Animals", "kind": "animals", "base": 5001, "sheet": "Emoji_Animals",
        "question": "Which animal is this?",
        "table": """
## mammal
monkey | Monkey
gorilla | Gorilla
orangutan | Orangutan
dog | Dog
poodle | Poodle
guide dog | Guide dog
wolf | Wolf
fox | Fox
raccoon | Raccoon
cat | Cat
lion | Lion
tiger | Tiger
leopard | Leopard
moose | Moose
donkey | Donkey
horse | Horse
zebra | Zebra
deer | Deer
bison | Bison
ox | Ox
water buffalo | Water buffalo
cow | Cow
pig | Pig
boar | Wild boar
ram | Ram
ewe | Sheep
goat | Goat
camel | Camel
two-hump camel | Bactrian camel
llama | Llama
giraffe | Giraffe
elephant | Elephant
mammoth | Mammoth
rhinoceros | Rhinoceros
hippopotamus | Hippopotamus
mouse | Mouse
rat | Rat
hamster | Hamster
rabbit | Rabbit
chipmunk | Chipmunk
beaver | Beaver
hedgehog | Hedgehog
bat | Bat
bear | Bear
polar bear | Polar bear
koala | Koala
panda | Panda
sloth | Sloth
otter | Otter
skunk | Skunk
kangaroo | Kangaroo
badger | Badger
## bird
turkey | Turkey
chicken | Chicken
rooster | Rooster
baby chick | Chick
penguin | Penguin
dove | Dove
eagle | Eagle
duck | Duck
swan | Swan
owl | Owl
dodo | Dodo
flamingo | Flamingo
peacock | Peacock
parrot | Parrot
goose | Goose
## reptile
frog | Frog
crocodile | Crocodile
turtle | Turtle
lizard | Lizard
snake | Snake
sauropod | Sauropod
T-Rex | Tyrannosaurus
## sea
whale | Whale
dolphin | Dolphin
seal | Seal
fish | Fish
tropical fish | Tropical fish
blowfish | Pufferfish
shark | Shark
octopus | Octopus
spiral shell | Seashell
jellyfish | Jellyfish
crab | Crab
lobster | Lobster
shrimp | Shrimp
squid | Squid
oyster | Oyster
coral | Coral
## bug
snail | Snail
butterfly | Butterfly
bug | Caterpillar
ant | Ant
honeybee | Bee
beetle | Beetle
lady beetle | Ladybird
cricket | Cricket
cockroach | Cockroach
spider | Spider
scorpion | Scorpion
mosquito | Mosquito
fly | Fly
worm | Worm
""",
        "lookalikes": [
            "Ox|Water buffalo|Bison|Cow", "Pig|Wild boar", "Mouse|Rat|Hamster", "Chicken|Rooster|Turkey|Chick",
            "Ram|Goat|Sheep", "Beaver|Otter", "Mammoth|Elephant", "Horse|Donkey|Zebra", "Tiger|Leopard|Lion",
            "Deer|Moose", "Duck|Goose|Swan", "Octopus|Squid", "Lobster|Shrimp|Crab", "Dove|Eagle",
            "Lizard|Crocodile", "Sauropod|Tyrannosaurus", "Beetle|Cockroach|Cricket", "Ant|Spider",
            "Mosquito|Fly", "Monkey|Gorilla|Orangutan", "Dog|Poodle|Wolf|Fox|Guide dog", "Bear|Polar bear|Panda",
            "Chipmunk|Hamster", "Whale|Dolphin|Shark|Seal", "Caterpillar|Worm|Snail", "Camel|Bactrian camel|Llama",
            "Fish|Tropical fish|Pufferfish", "Seashell|Oyster", "Cat|Raccoon",
        ],
    },
    {
        "topic": "Nature and Weather", "kind": "nature", "base": 8501, "sheet": "Emoji_Nature",
        "question": "What is shown in the picture?",
        "table": """
## plant
rose | Rose
tulip | Tulip
sunflower | Sunflower
hibiscus | Hibiscus
cherry blossom | Cherry blossom
blossom | Blossom
lotus | Lotus
hyacinth | Hyacinth
bouquet | Bouquet
wilted flower | Wilted flower
seedling | Seedling
potted plant | Potted plant
evergreen tree | Fir tree
deciduous tree | Tree
palm tree | Palm tree
cactus | Cactus
sheaf of rice | Rice plant
herb | Herb
shamrock | Shamrock
four leaf clover | Four-leaf clover
maple leaf | Maple leaf
fallen leaf | Autumn leaves
leaf fluttering in wind | Leaves in the wind
nest with eggs | Bird's nest
empty nest | Empty nest
feather | Feather
## weather
cloud | Cloud
sun behind small cloud | Sunny spells
cloud with rain | Rain
cloud with snow | Snow
cloud with lightning and rain | Thunderstorm
high voltage | Lightning
tornado | Tornado
fog | Fog
wind face | Wind
cyclone | Cyclone
rainbow | Rainbow
snowflake | Snowflake
snowman | Snowman
thermometer | Thermometer
## land
fire | Fire
droplet | Water drop
water wave | Wave
snow-capped mountain | Mountain
volcano | Volcano
camping | Camping
beach with umbrella | Beach
desert | Desert
desert island | Desert island
national park | National park
rock | Rock
wood | Wood
""",
        "lookalikes": [
            "Rose|Tulip|Hibiscus|Bouquet", "Cherry blossom|Hibiscus|Lotus|Blossom", "Bouquet|Wilted flower",
            "Seedling|Herb|Potted plant", "Fir tree|Tree|Palm tree", "Shamrock|Four-leaf clover",
            "Maple leaf|Autumn leaves|Leaves in the wind", "Bird's nest|Empty nest",
            "Rain|Snow|Thunderstorm|Cloud|Sunny spells|Fog", "Lightning|Thunderstorm", "Tornado|Cyclone|Wind",
            "Snowflake|Snowman|Snow", "Water drop|Wave", "Mountain|Volcano|Camping|National park",
            "Beach|Desert island|Desert", "Rock|Mountain", "Wood|Tree",
        ],
    },
]
