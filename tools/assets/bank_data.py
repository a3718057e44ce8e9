# Curated content tables for the question bank.
# Bump BANK_VERSION whenever anything here (or the bank logic) changes the output.
BANK_VERSION = 2

# UN member states plus the two observer states; countries-list also has territories.
SOVEREIGN = (
    "AF AL DZ AD AO AG AR AM AU AT AZ BS BH BD BB BY BE BZ BJ BT BO BA BW BR BN BG BF BI "
    "CV KH CM CA CF TD CL CN CO KM CG CD CR CI HR CU CY CZ DK DJ DM DO EC EG SV GQ ER EE "
    "SZ ET FJ FI FR GA GM GE DE GH GR GD GT GN GW GY HT HN HU IS IN ID IR IQ IE IL IT JM "
    "JP JO KZ KE KI KP KR KW KG LA LV LB LS LR LY LI LT LU MG MW MY MV ML MT MH MR MU MX "
    "FM MD MC MN ME MA MZ MM NA NR NP NL NZ NI NE NG MK NO OM PK PW PA PG PY PE PH PL PT "
    "QA RO RU RW KN LC VC WS SM ST SA SN RS SC SL SG SK SI SB SO ZA SS ES LK SD SR SE CH "
    "SY TJ TZ TH TL TG TO TT TN TR TM TV UG UA AE GB US UY UZ VU VE VN YE ZM ZW VA PS"
).split()

# One naming policy for every question: the short English name the United
# Nations uses today (Czechia, Eswatini, Türkiye, Cabo Verde, Côte d'Ivoire,
# Timor-Leste, Congo), in its everyday form where the UN short name carries a
# formal designation (Bolivia, Iran, Laos, Russia, Syria, Tanzania, Vietnam,
# South Korea, North Korea, United Kingdom, United States, Netherlands);
# the data set already follows it except for these.
NAME_FIX = {
    "CG": "Congo",
    "CI": "Côte d'Ivoire",
    "TL": "Timor-Leste",
    "PS": "State of Palestine",
}

# Names that read with "the" inside a sentence ("the capital of the Bahamas").
NAME_WITH_THE = {"BS", "GM", "NL", "PH", "GB", "US", "AE", "MV", "MH", "SB", "KM", "SC", "CF", "DO", "CD", "CG"}

# Capitals written the same way throughout: "Saint" in full, "City" added
# where the capital shares the country's name, the seat of government where
# the data set lists a ceremonial or dated one.
CAPITAL_FIX = {
    "SZ": "Mbabane",
    "MN": "Ulaanbaatar",
    "IS": "Reykjavík",
    "US": "Washington, D.C.",
    "GD": "Saint George's",
    "LK": "Sri Jayawardenepura Kotte",
    "LU": "Luxembourg City",
    "DJ": "Djibouti City",
}

# No capital question, and never a wrong capital: disputed capitals, and
# city-states whose capital is the country itself.
NO_CAPITAL_QUESTION = {"IL", "PS", "SG", "MC", "VA"}

# Continent moves that match how players expect the quiz to group them.
CONTINENT_FIX = {"RU": "EU", "TL": "AS"}

# Continent questions: the continents as countries-list names them; states
# that lie on two continents, or that players place on either, get none.
CONTINENT_NAMES = {"AF": "Africa", "AS": "Asia", "EU": "Europe", "NA": "North America", "SA": "South America",
                   "OC": "Oceania"}
NO_CONTINENT_QUESTION = {"RU", "TR", "KZ", "AZ", "GE", "AM", "CY", "EG", "TL", "ID", "PA"}

# Country shapes (Natural Earth through world-atlas). Left out: states too
# small to show an outline (under SHAPE_MIN_KM2), scattered archipelagos, and
# disputed borders the map would take a side on.
SHAPE_MIN_KM2 = 5000
SHAPE_SKIP = {
    "BS", "FJ", "VU", "SB", "KI", "MH", "FM", "TV", "TO", "PW", "MV", "SC",  # scattered islands
    "IL", "PS", "RS",                                                         # disputed borders
}
# Natural Earth parts drawn with the state the UN recognises them in.
SHAPE_MERGE = {"N. Cyprus": "CY", "Somaliland": "SO"}
SHAPE_MOVES = [{"from": "RU", "to": "UA", "box": [32.4, 36.7, 44.3, 46.3]}]  # Crimea
# Far-off parts that would shrink the mainland: [lonMin, lonMax, latMin, latMax]
# boxes of polygon centres not drawn.
SHAPE_DROP = {
    "NO": [[-20, 40, 73.5, 90], [-10, -7, 70, 72]],      # Svalbard, Jan Mayen
    "US": [[-180, -129, 48, 90], [-180, -150, 15, 30]],  # Alaska, Hawaii
}
# Regions for wrong options: a shape is offered with countries of its own
# region and of a similar size.
SHAPE_REGIONS = {
    "Europe": {"EU"}, "Africa": {"AF"}, "Asia and Oceania": {"AS", "OC"}, "Americas": {"NA", "SA"},
}

# Flags that look alike must never be offered together. Territories are listed too
# so the table stays right if they are ever added.
FLAG_LOOKALIKES = [
    "us um lr my", "au nz hm tv fj", "gb sh", "nl bq lu py", "fr mf pm re yt gf gp mq bl nc wf pf",
    "no sj bv", "id mc pl sg", "eg iq sy ye", "ro td ad md", "ie ci it", "ve ec co",
    "sn ml gn cm", "cd cg", "se fi", "sk si ru rs hr", "ne in", "qa bh", "kw ae jo ps sd eh",
    "ht li", "at lv", "hn ni sv gt ar", "ar uy", "bo gh et lt", "de be", "dk ch no is",
    "tr tn", "mx it", "hu it", "bd jp pw", "cn vn", "cz ph", "gw ml", "sd ly",
    "ga rw", "ye iq", "ee bw", "kp kr", "so vn", "ir tj", "bs jm",
    "nz ck nu", "tt vc", "pk dz mv", "sa pk", "mr pk", "ke ss",
    "eg iq sy ye sd", "sl ga", "ci ne", "tn ma", "bg hu", "al me", "th cr", "mm lt", "pe ca", "fm so",
    "gw gh", "ru nl", "sn td", "cl cu", "cu pr",
]

# Emoji topics. "## key" starts a category; the three wrong answers all come
# from the answer's own category, never one of its look-alikes (the build
# stops when a category cannot give three). Lines: emojibase label | answer
# shown to players.
EMOJI_TOPICS = [
    {
        "topic": "Animals", "base": 5001, "sheet": "Emoji_Animals",
        "question": "Which animal is this?",
        "table": """
## mammal
monkey | Monkey
gorilla | Gorilla
orangutan | Orangutan
dog | Dog
poodle | Poodle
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
            "Mosquito|Fly", "Monkey|Gorilla|Orangutan", "Dog|Poodle|Wolf|Fox", "Bear|Polar bear|Panda",
            "Chipmunk|Hamster", "Whale|Dolphin|Shark|Seal", "Caterpillar|Worm|Snail", "Camel|Bactrian camel|Llama",
            "Fish|Tropical fish|Pufferfish", "Seashell|Oyster", "Cat|Raccoon",
        ],
    },
    {
        "topic": "Food and Drink", "base": 6001, "sheet": "Emoji_Food",
        "question": "What food or drink is this?",
        "table": """
## fruit
grapes | Grapes
melon | Melon
watermelon | Watermelon
tangerine | Tangerine
lemon | Lemon
banana | Banana
pineapple | Pineapple
mango | Mango
red apple | Apple
pear | Pear
peach | Peach
cherries | Cherries
strawberry | Strawberry
blueberries | Blueberries
kiwi fruit | Kiwi
tomato | Tomato
olive | Olive
coconut | Coconut
## vegetable
avocado | Avocado
eggplant | Aubergine
potato | Potato
carrot | Carrot
ear of corn | Corn on the cob
hot pepper | Chilli pepper
bell pepper | Bell pepper
cucumber | Cucumber
leafy green | Lettuce
broccoli | Broccoli
garlic | Garlic
onion | Onion
peanuts | Peanuts
beans | Beans
chestnut | Chestnut
ginger root | Ginger
pea pod | Peas
mushroom | Mushroom
## meal
bread | Bread
croissant | Croissant
baguette bread | Baguette
flatbread | Flatbread
pretzel | Pretzel
bagel | Bagel
pancakes | Pancakes
waffle | Waffle
cheese wedge | Cheese
meat on bone | Meat on the bone
poultry leg | Chicken leg
cut of meat | Steak
bacon | Bacon
hamburger | Hamburger
french fries | French fries
pizza | Pizza
hot dog | Hot dog
sandwich | Sandwich
taco | Taco
burrito | Burrito
tamale | Tamale
stuffed flatbread | Kebab wrap
falafel | Falafel
egg | Egg
cooking | Fried egg
shallow pan of food | Paella
pot of food | Stew
fondue | Fondue
green salad | Salad
popcorn | Popcorn
butter | Butter
salt | Salt
## asian
bento box | Bento box
rice cracker | Rice cracker
rice ball | Rice ball
cooked rice | Bowl of rice
curry rice | Curry
steaming bowl | Ramen
spaghetti | Spaghetti
roasted sweet potato | Sweet potato
sushi | Sushi
fried shrimp | Tempura prawn
moon cake | Mooncake
dango | Dango
dumpling | Dumpling
fortune cookie | Fortune cookie
oden | Oden
## sweet
soft ice cream | Ice cream cone
shaved ice | Shaved ice
ice cream | Bowl of ice cream
doughnut | Doughnut
cookie | Cookie
birthday cake | Birthday cake
shortcake | Slice of cake
cupcake | Cupcake
pie | Pie
chocolate bar | Chocolate
candy | Sweet
lollipop | Lollipop
custard | Custard pudding
honey pot | Honey
## drink
baby bottle | Baby bottle
glass of milk | Milk
hot beverage | Coffee
teapot | Teapot
teacup without handle | Green tea
bottle with popping cork | Champagne
wine glass | Wine
cocktail glass | Cocktail
tropical drink | Tropical drink
beer mug | Beer
tumbler glass | Whisky
cup with straw | Soft drink
bubble tea | Bubble tea
beverage box | Juice box
mate | Mate
ice | Ice cubes
""",
        "lookalikes": [
            "Bread|Baguette|Flatbread", "Burrito|Tamale|Kebab wrap|Taco", "Cocktail|Tropical drink",
            "Coffee|Green tea|Teapot|Mate", "Slice of cake|Birthday cake|Cupcake", "Sweet potato|Potato",
            "Chilli pepper|Bell pepper", "Mooncake|Pie", "Melon|Watermelon", "Tangerine|Lemon|Mango",
            "Rice ball|Rice cracker", "Pancakes|Waffle", "Egg|Fried egg", "Meat on the bone|Chicken leg|Steak",
            "Bowl of rice|Curry|Ramen", "Wine|Champagne", "Milk|Baby bottle", "Soft drink|Bubble tea",
            "Beer|Whisky", "Lettuce|Broccoli|Cucumber", "Garlic|Onion", "Peanuts|Beans|Peas",
            "Chestnut|Coconut", "Cheese|Butter", "Sweet|Lollipop", "Dango|Dumpling|Oden",
            "Ice cream cone|Bowl of ice cream|Shaved ice", "Paella|Stew", "Apple|Tomato|Cherries", "Pear|Avocado",
        ],
    },
    {
        "topic": "Sports", "base": 7001, "sheet": "Emoji_Sports",
        "question": "Which sport is this?",
        "table": """
## ball
soccer ball | Football
baseball | Baseball
softball | Softball
basketball | Basketball
volleyball | Volleyball
american football | American football
rugby football | Rugby
tennis | Tennis
bowling | Bowling
cricket game | Cricket
field hockey | Field hockey
ice hockey | Ice hockey
lacrosse | Lacrosse
ping pong | Table tennis
badminton | Badminton
flag in hole | Golf
pool 8 ball | Pool
person playing water polo | Water polo
person playing handball | Handball
flying disc | Frisbee
## body
boxing glove | Boxing
martial arts uniform | Martial arts
person running | Running
person fencing | Fencing
person lifting weights | Weightlifting
person cartwheeling | Gymnastics
people wrestling | Wrestling
person climbing | Climbing
person in lotus position | Yoga
bullseye | Darts
bow and arrow | Archery
horse racing | Horse racing
person biking | Cycling
person mountain biking | Mountain biking
racing car | Motor racing
## snow and water
ice skate | Ice skating
skier | Skiing
sled | Sledding
curling stone | Curling
snowboarder | Snowboarding
fishing pole | Fishing
diving mask | Snorkelling
person surfing | Surfing
person rowing boat | Rowing
person swimming | Swimming
sailboat | Sailing
canoe | Canoeing
parachute | Skydiving
skateboard | Skateboarding
roller skate | Roller skating
""",
        "lookalikes": [
            "Baseball|Softball|Cricket", "American football|Rugby", "Field hockey|Ice hockey|Lacrosse",
            "Cycling|Mountain biking", "Water polo|Handball|Volleyball|Basketball", "Skiing|Snowboarding|Sledding",
            "Tennis|Table tennis|Badminton", "Ice skating|Roller skating|Skateboarding",
            "Boxing|Martial arts|Wrestling", "Snorkelling|Swimming", "Curling|Bowling", "Golf|Archery|Darts",
            "Surfing|Rowing|Canoeing|Sailing", "Running|Gymnastics", "Climbing|Yoga",
        ],
    },
    {
        "topic": "Transport", "base": 8001, "sheet": "Emoji_Transport",
        "question": "What is shown in the picture?",
        "table": """
## land
locomotive | Steam train
high-speed train | High-speed train
train | Train
railway car | Railway carriage
metro | Metro train
light rail | Light rail
tram | Tram
monorail | Monorail
mountain railway | Mountain railway
bus | Bus
trolleybus | Trolleybus
minibus | Minibus
ambulance | Ambulance
fire engine | Fire engine
police car | Police car
taxi | Taxi
automobile | Car
sport utility vehicle | SUV
pickup truck | Pickup truck
delivery truck | Delivery van
articulated lorry | Lorry
tractor | Tractor
motorcycle | Motorcycle
motor scooter | Motor scooter
manual wheelchair | Wheelchair
motorized wheelchair | Electric wheelchair
auto rickshaw | Auto rickshaw
bicycle | Bicycle
kick scooter | Kick scooter
## road
bus stop | Bus stop
station | Station
motorway | Motorway
railway track | Railway track
fuel pump | Fuel pump
wheel | Wheel
vertical traffic light | Traffic light
stop sign | Stop sign
construction | Roadworks barrier
police car light | Police light
anchor | Anchor
ring buoy | Lifebuoy
## water and air
ship | Ship
passenger ship | Cruise ship
ferry | Ferry
speedboat | Speedboat
motor boat | Motor boat
airplane | Aeroplane
small airplane | Light aircraft
helicopter | Helicopter
mountain cableway | Cable car
aerial tramway | Aerial tramway
suspension railway | Suspension railway
""",
        "lookalikes": [
            "High-speed train|Monorail|Metro train|Train|Light rail|Railway carriage", "Tram|Trolleybus|Bus|Minibus|Light rail",
            "Car|Taxi|Police car|SUV", "Delivery van|Lorry|Pickup truck", "Motorcycle|Motor scooter",
            "Speedboat|Motor boat", "Cruise ship|Ferry|Ship", "Aeroplane|Light aircraft", "Mountain railway|Steam train",
            "Wheelchair|Electric wheelchair|Bicycle", "Kick scooter|Motor scooter", "Ambulance|Fire engine",
            "Traffic light|Stop sign|Roadworks barrier|Police light", "Anchor|Lifebuoy", "Bus stop|Station",
            "Cable car|Aerial tramway|Suspension railway", "Motorway|Railway track",
        ],
    },
    {
        "topic": "Nature and Weather", "base": 8501, "sheet": "Emoji_Nature",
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
rosette | Rosette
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
            "Rose|Tulip|Hibiscus|Bouquet", "Cherry blossom|Hibiscus|Lotus|Blossom|Rosette", "Bouquet|Wilted flower",
            "Seedling|Herb|Potted plant", "Fir tree|Tree|Palm tree", "Shamrock|Four-leaf clover",
            "Maple leaf|Autumn leaves|Leaves in the wind", "Bird's nest|Empty nest",
            "Rain|Snow|Thunderstorm|Cloud|Sunny spells|Fog", "Lightning|Thunderstorm", "Tornado|Cyclone|Wind",
            "Snowflake|Snowman|Snow", "Water drop|Wave", "Mountain|Volcano|Camping|National park",
            "Beach|Desert island|Desert", "Rock|Mountain", "Wood|Tree",
        ],
    },
    {
        "topic": "Clothes and Accessories", "base": 8701, "sheet": "Emoji_Clothes",
        "question": "What is shown in the picture?",
        "table": """
## wear
lab coat | Lab coat
safety vest | Safety vest
necktie | Tie
t-shirt | T-shirt
woman’s clothes | Blouse
jeans | Jeans
scarf | Scarf
gloves | Gloves
coat | Coat
dress | Dress
kimono | Kimono
sari | Sari
one-piece swimsuit | Swimsuit
briefs | Briefs
shorts | Shorts
bikini | Bikini
## carry
glasses | Glasses
sunglasses | Sunglasses
goggles | Goggles
folding hand fan | Hand fan
purse | Purse
handbag | Handbag
clutch bag | Clutch bag
shopping bags | Shopping bags
backpack | Backpack
lipstick | Lipstick
ring | Ring
gem stone | Gemstone
prayer beads | Prayer beads
hair pick | Hair pick
ribbon | Ribbon
watch | Watch
## feet
socks | Socks
thong sandal | Flip-flop
man’s shoe | Shoe
running shoe | Trainer
hiking boot | Hiking boot
flat shoe | Ballet flat
high-heeled shoe | High heel
woman’s sandal | Sandal
ballet shoes | Ballet shoes
woman’s boot | Boot
## head
crown | Crown
woman’s hat | Sun hat
top hat | Top hat
graduation cap | Graduation cap
billed cap | Baseball cap
military helmet | Military helmet
rescue worker’s helmet | Rescue helmet
""",
        "lookalikes": [
            "Glasses|Sunglasses|Goggles", "Lab coat|Coat", "Swimsuit|Bikini|Dress|Briefs|Shorts", "Purse|Handbag|Clutch bag",
            "Shoe|Trainer|Hiking boot|Boot", "Ballet flat|Ballet shoes|High heel", "Flip-flop|Sandal",
            "Military helmet|Rescue helmet", "Sun hat|Top hat", "Ring|Gemstone", "Jeans|Shorts|Briefs", "Kimono|Sari",
            "Shopping bags|Backpack", "T-shirt|Blouse", "Prayer beads|Ring",
        ],
    },
    {
        "topic": "Everyday Objects", "base": 9001, "sheet": "Emoji_Objects",
        "question": "What is shown in the picture?",
        "table": """
## tech
mobile phone | Mobile phone
telephone | Telephone
pager | Pager
fax machine | Fax machine
battery | Battery
electric plug | Plug
laptop | Laptop
desktop computer | Computer
printer | Printer
keyboard | Keyboard
computer mouse | Computer mouse
floppy disk | Floppy disk
optical disk | CD
abacus | Abacus
movie camera | Film camera
film projector | Projector
clapper board | Clapperboard
television | Television
camera | Camera
video camera | Video camera
videocassette | Video tape
magnifying glass tilted left | Magnifying glass
candle | Candle
light bulb | Light bulb
flashlight | Torch
red paper lantern | Paper lantern
diya lamp | Oil lamp
## paper
notebook | Notebook
open book | Book
books | Books
scroll | Scroll
newspaper | Newspaper
label | Tag
coin | Coin
money bag | Money bag
dollar banknote | Banknote
credit card | Credit card
receipt | Receipt
envelope | Envelope
package | Parcel
closed mailbox with raised flag | Mailbox
postbox | Postbox
ballot box with ballot | Ballot box
pencil | Pencil
fountain pen | Fountain pen
paintbrush | Paintbrush
crayon | Crayon
briefcase | Briefcase
file folder | Folder
spiral calendar | Calendar
clipboard | Clipboard
pushpin | Drawing pin
paperclip | Paperclip
straight ruler | Ruler
triangular ruler | Set square
scissors | Scissors
file cabinet | Filing cabinet
wastebasket | Waste bin
locked | Padlock
key | Key
## tool
hammer | Hammer
axe | Axe
pick | Pickaxe
boomerang | Boomerang
shield | Shield
carpentry saw | Saw
wrench | Spanner
screwdriver | Screwdriver
nut and bolt | Nut and bolt
gear | Gear
clamp | Clamp
balance scale | Scales
chains | Chain
hook | Hook
toolbox | Toolbox
magnet | Magnet
ladder | Ladder
test tube | Test tube
petri dish | Petri dish
microscope | Microscope
syringe | Syringe
pill | Pill
adhesive bandage | Plaster
crutch | Crutch
stethoscope | Stethoscope
## home
door | Door
mirror | Mirror
window | Window
bed | Bed
couch and lamp | Sofa
chair | Chair
toilet | Toilet
plunger | Plunger
shower | Shower
bathtub | Bathtub
mouse trap | Mousetrap
razor | Razor
safety pin | Safety pin
broom | Broom
basket | Basket
roll of paper | Toilet roll
bucket | Bucket
soap | Soap
toothbrush | Toothbrush
sponge | Sponge
fire extinguisher | Fire extinguisher
shopping cart | Shopping trolley
luggage | Suitcase
bellhop bell | Service bell
hourglass done | Hourglass
alarm clock | Alarm clock
stopwatch | Stopwatch
chopsticks | Chopsticks
fork and knife | Knife and fork
spoon | Spoon
jar | Jar
umbrella | Umbrella
## fun
jack-o-lantern | Jack-o'-lantern
Christmas tree | Christmas tree
fireworks | Fireworks
firecracker | Firecracker
balloon | Balloon
party popper | Party popper
wrapped gift | Present
ticket | Ticket
trophy | Trophy
sports medal | Medal
teddy bear | Teddy bear
puzzle piece | Jigsaw piece
game die | Dice
chess pawn | Chess pawn
video game | Game controller
joystick | Joystick
slot machine | Slot machine
crystal ball | Crystal ball
magic wand | Magic wand
piñata | Piñata
mirror ball | Disco ball
nesting dolls | Nesting dolls
yo-yo | Yo-yo
kite | Kite
water pistol | Water pistol
thread | Thread
sewing needle | Sewing needle
yarn | Ball of wool
artist palette | Paint palette
framed picture | Picture frame
performing arts | Theatre masks
""",
        "lookalikes": [
            "Mobile phone|Pager", "Telephone|Fax machine", "Laptop|Computer|Television", "Computer mouse|Keyboard",
            "Floppy disk|CD", "Film camera|Video camera|Camera|Projector", "Candle|Oil lamp", "Light bulb|Torch",
            "Magnifying glass|Light bulb", "Notebook|Book|Books", "Scroll|Newspaper|Receipt", "Coin|Money bag",
            "Banknote|Credit card", "Envelope|Parcel", "Mailbox|Postbox|Ballot box",
            "Pencil|Crayon|Fountain pen|Paintbrush", "Briefcase|Folder", "Folder|Clipboard|Calendar",
            "Drawing pin|Paperclip", "Ruler|Set square", "Padlock|Key", "Hammer|Axe|Pickaxe",
            "Spanner|Screwdriver|Clamp", "Nut and bolt|Gear", "Chain|Hook", "Test tube|Petri dish",
            "Syringe|Pill", "Door|Window|Mirror", "Bed|Sofa|Chair", "Toilet|Bathtub|Shower", "Broom|Plunger",
            "Basket|Bucket|Jar", "Soap|Sponge", "Toothbrush|Razor", "Hourglass|Alarm clock|Stopwatch",
            "Chopsticks|Knife and fork|Spoon", "Safety pin|Razor", "Fireworks|Firecracker|Party popper",
            "Present|Trophy", "Ticket|Present", "Game controller|Joystick", "Crystal ball|Disco ball",
            "Thread|Ball of wool|Sewing needle", "Paint palette|Picture frame", "Medal|Trophy",
            "Jack-o'-lantern|Theatre masks", "Paper lantern|Balloon", "Umbrella|Kite",
        ],
    },
    {
        "topic": "Music", "base": 9401, "sheet": "Emoji_Music",
        "question": "What is shown in the picture?",
        "table": """
## instrument
saxophone | Saxophone
trumpet | Trumpet
accordion | Accordion
guitar | Guitar
musical keyboard | Piano
violin | Violin
banjo | Banjo
drum | Drum
long drum | Long drum
maracas | Maracas
flute | Flute
postal horn | Post horn
bell | Bell
## gear
microphone | Microphone
studio microphone | Studio microphone
headphone | Headphones
radio | Radio
musical score | Sheet music
musical note | Musical note
musical notes | Musical notes
level slider | Level slider
control knobs | Control knobs
speaker high volume | Loudspeaker
""",
        "lookalikes": [
            "Saxophone|Trumpet|Post horn", "Guitar|Violin|Banjo", "Drum|Long drum|Maracas", "Piano|Accordion",
            "Microphone|Studio microphone", "Musical note|Musical notes|Sheet music", "Level slider|Control knobs",
            "Radio|Loudspeaker",
        ],
    },
    {
        "topic": "Space", "base": 9501, "sheet": "Emoji_Space",
        "question": "What is shown in the picture?",
        "table": """
## moon
new moon | New moon
waxing crescent moon | Waxing crescent moon
first quarter moon | First quarter moon
waxing gibbous moon | Waxing gibbous moon
full moon | Full moon
waning gibbous moon | Waning gibbous moon
last quarter moon | Last quarter moon
waning crescent moon | Waning crescent moon
crescent moon | Crescent moon
## sky
sun | Sun
globe showing Europe-Africa | Earth
ringed planet | Ringed planet
star | Star
glowing star | Glowing star
shooting star | Shooting star
comet | Comet
milky way | Milky Way
## craft
rocket | Rocket
satellite | Satellite
flying saucer | Flying saucer
telescope | Telescope
satellite antenna | Satellite dish
""",
        "lookalikes": [
            "Crescent moon|Waxing crescent moon|Waning crescent moon", "Star|Glowing star|Shooting star|Comet",
            "Satellite|Satellite dish",
        ],
    },
    {
        "topic": "Jobs", "base": 9601, "sheet": "Emoji_Jobs",
        "question": "What is this person's job?",
        "table": """
## job
health worker | Health worker
student | Student
teacher | Teacher
judge | Judge
farmer | Farmer
cook | Cook
mechanic | Mechanic
factory worker | Factory worker
office worker | Office worker
scientist | Scientist
technologist | Technologist
singer | Singer
artist | Artist
pilot | Pilot
astronaut | Astronaut
firefighter | Firefighter
police officer | Police officer
detective | Detective
guard | Guard
construction worker | Construction worker
""",
        "lookalikes": [
            "Construction worker|Factory worker|Mechanic", "Police officer|Guard|Detective", "Scientist|Health worker",
            "Office worker|Technologist", "Pilot|Astronaut|Firefighter",
        ],
    },
    {
        "topic": "Landmarks and Buildings", "base": 9701, "sheet": "Emoji_Places",
        "question": "What is shown in the picture?",
        "table": """
## landmark
Statue of Liberty | Statue of Liberty
Tokyo tower | Tokyo Tower
mount fuji | Mount Fuji
moai | Moai
kaaba | Kaaba
classical building | Classical building
castle | Castle
Japanese castle | Japanese castle
stadium | Stadium
ferris wheel | Ferris wheel
roller coaster | Roller coaster
carousel horse | Carousel
circus tent | Circus tent
fountain | Fountain
bridge at night | Bridge at night
cityscape | City skyline
## building
house | House
house with garden | House with garden
houses | Houses
derelict house | Derelict house
hut | Hut
office building | Office building
hospital | Hospital
bank | Bank
hotel | Hotel
school | School
post office | Post office
department store | Department store
convenience store | Convenience store
factory | Factory
building construction | Building site
church | Church
mosque | Mosque
hindu temple | Hindu temple
synagogue | Synagogue
shinto shrine | Shinto shrine
wedding | Wedding chapel
""",
        "lookalikes": [
            "Castle|Japanese castle", "Ferris wheel|Roller coaster|Carousel", "Bridge at night|City skyline",
            "Statue of Liberty|Moai", "Tokyo Tower|Mount Fuji",
            "House|House with garden|Houses|Derelict house|Hut", "Office building|Department store|Bank|Hotel|Hospital",
            "Post office|School|Convenience store", "Church|Wedding chapel", "Factory|Building site",
        ],
    },
]
