# Curated content tables for the question bank.
# Bump BANK_VERSION whenever anything here (or the bank logic) changes the output.
BANK_VERSION = 1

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

# Quiz-friendly names where the data set's wording is less familiar.
NAME_FIX = {
    "CV": "Cape Verde",
    "CD": "DR Congo",
    "ST": "São Tomé and Príncipe",
    "TR": "Turkey",
    "VA": "Vatican City",
}

# Capitals as commonly taught; the data set lists ceremonial or dated ones for a few.
CAPITAL_FIX = {
    "SZ": "Mbabane",
    "MN": "Ulaanbaatar",
    "IS": "Reykjavík",
    "US": "Washington, D.C.",
    "SM": "San Marino",
    "AG": "St. John's",
    "GD": "St. George's",
    "LK": "Sri Jayawardenepura Kotte",
}

# Disputed capitals: no capital question, never used as a wrong capital either.
NO_CAPITAL_QUESTION = {"IL", "PS"}

# Continent moves that match how players expect the quiz to group them.
CONTINENT_FIX = {"RU": "EU", "TL": "AS"}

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
    "gw gh", "ru nl",
]

# Emoji topics. "## key" starts a category; wrong answers come from the same category
# first and from the topic after that. Lines: emojibase label | answer shown to players.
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
unicorn | Unicorn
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
dragon | Dragon
sauropod | Sauropod
T-Rex | Tyrannosaurus
## sea
whale | Whale
dolphin | Dolphin
seal | Seal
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
            "Ox|Water buffalo|Bison|Cow", "Pig|Wild boar", "Mouse|Rat|Hamster", "Chicken|Rooster|Turkey",
            "Ram|Goat|Sheep", "Beaver|Otter", "Mammoth|Elephant", "Horse|Donkey", "Tiger|Leopard",
            "Deer|Moose", "Duck|Goose|Swan", "Octopus|Squid", "Lobster|Shrimp|Crab", "Dove|Seashell",
            "Dragon|Lizard|Crocodile", "Sauropod|Tyrannosaurus", "Beetle|Cockroach|Cricket",
            "Mosquito|Fly", "Monkey|Gorilla|Orangutan", "Dog|Poodle|Wolf", "Bear|Polar bear|Panda",
            "Chipmunk|Hamster", "Whale|Dolphin|Shark|Seal", "Caterpillar|Worm",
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
bowl with spoon | Cereal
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
takeout box | Takeaway noodles
## sweet
soft ice cream | Ice cream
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
            "Bread|Baguette|Flatbread", "Burrito|Tamale|Kebab wrap", "Cocktail|Tropical drink",
            "Coffee|Green tea|Teapot", "Slice of cake|Birthday cake|Cupcake", "Sweet potato|Potato",
            "Chilli pepper|Bell pepper", "Mooncake|Pie", "Melon|Watermelon", "Tangerine|Lemon",
            "Rice ball|Rice cracker", "Pancakes|Waffle", "Egg|Fried egg", "Meat on the bone|Chicken leg|Steak",
            "Bowl of rice|Curry|Ramen", "Wine|Champagne", "Milk|Baby bottle", "Soft drink|Bubble tea",
            "Beer|Whisky", "Lettuce|Broccoli|Cucumber", "Garlic|Onion", "Peanuts|Beans|Peas",
            "Chestnut|Coconut", "Cheese|Butter", "Sweet|Lollipop", "Dango|Dumpling",
        ],
    },
    {
        "topic": "Sports", "base": 7001, "sheet": "Emoji_Sports",
        "question": "Which sport is this?",
        "table": """
## sport
soccer ball | Football
baseball | Baseball
softball | Softball
basketball | Basketball
volleyball | Volleyball
american football | American football
rugby football | Rugby
tennis | Tennis
flying disc | Frisbee
bowling | Bowling
cricket game | Cricket
field hockey | Field hockey
ice hockey | Ice hockey
lacrosse | Lacrosse
ping pong | Table tennis
badminton | Badminton
boxing glove | Boxing
martial arts uniform | Martial arts
flag in hole | Golf
ice skate | Ice skating
fishing pole | Fishing
diving mask | Snorkelling
person running | Running
skier | Skiing
sled | Sledding
curling stone | Curling
person fencing | Fencing
horse racing | Horse racing
snowboarder | Snowboarding
person surfing | Surfing
person rowing boat | Rowing
person swimming | Swimming
person lifting weights | Weightlifting
person biking | Cycling
person mountain biking | Mountain biking
person cartwheeling | Gymnastics
people wrestling | Wrestling
person playing water polo | Water polo
person playing handball | Handball
person juggling | Juggling
person climbing | Climbing
bullseye | Darts
pool 8 ball | Pool
chess pawn | Chess
skateboard | Skateboarding
roller skate | Roller skating
bow and arrow | Archery
""",
        "lookalikes": [
            "Baseball|Softball|Cricket", "American football|Rugby", "Field hockey|Ice hockey|Lacrosse",
            "Cycling|Mountain biking", "Water polo|Swimming|Rowing", "Skiing|Snowboarding|Sledding",
            "Tennis|Table tennis|Badminton", "Ice skating|Roller skating|Skateboarding",
            "Boxing|Martial arts|Wrestling", "Handball|Volleyball|Basketball", "Snorkelling|Swimming",
            "Curling|Bowling", "Golf|Archery", "Darts|Archery", "Surfing|Rowing", "Juggling|Gymnastics",
        ],
    },
    {
        "topic": "Transport", "base": 8001, "sheet": "Emoji_Transport",
        "question": "What is shown in the picture?",
        "table": """
## land
locomotive | Steam train
high-speed train | High-speed train
metro | Metro train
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
racing car | Racing car
motorcycle | Motorcycle
motor scooter | Motor scooter
manual wheelchair | Wheelchair
auto rickshaw | Auto rickshaw
bicycle | Bicycle
kick scooter | Kick scooter
## road
bus stop | Bus stop
motorway | Motorway
railway track | Railway track
fuel pump | Fuel pump
wheel | Wheel
vertical traffic light | Traffic light
stop sign | Stop sign
construction | Roadworks barrier
anchor | Anchor
ring buoy | Lifebuoy
## water
sailboat | Sailboat
canoe | Canoe
speedboat | Speedboat
passenger ship | Cruise ship
ferry | Ferry
motor boat | Motor boat
## air
airplane | Aeroplane
small airplane | Light aircraft
parachute | Parachute
helicopter | Helicopter
mountain cableway | Cable car
satellite | Satellite
rocket | Rocket
flying saucer | Flying saucer
""",
        "lookalikes": [
            "High-speed train|Monorail|Metro train", "Tram|Trolleybus|Bus|Minibus", "Car|Taxi|Police car|SUV",
            "Delivery van|Lorry|Pickup truck", "Motorcycle|Motor scooter", "Speedboat|Motor boat",
            "Cruise ship|Ferry", "Aeroplane|Light aircraft", "Mountain railway|Steam train",
            "Wheelchair|Bicycle", "Kick scooter|Motor scooter", "Racing car|Car",
            "Traffic light|Stop sign|Roadworks barrier", "Anchor|Lifebuoy", "Ambulance|Fire engine",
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
nest with eggs | Bird's nest
## sky
sun | Sun
crescent moon | Crescent moon
ringed planet | Planet
star | Star
shooting star | Shooting star
milky way | Milky Way
cloud | Cloud
cloud with rain | Rain
cloud with snow | Snow
cloud with lightning and rain | Thunderstorm
tornado | Tornado
fog | Fog
cyclone | Cyclone
rainbow | Rainbow
snowflake | Snowflake
snowman | Snowman
comet | Comet
fire | Fire
droplet | Water drop
water wave | Wave
## land
snow-capped mountain | Mountain
volcano | Volcano
camping | Camping
beach with umbrella | Beach
desert | Desert
desert island | Desert island
national park | National park
""",
        "lookalikes": [
            "Rose|Tulip|Hibiscus", "Cherry blossom|Hibiscus|Lotus", "Bouquet|Wilted flower",
            "Seedling|Herb|Potted plant", "Fir tree|Tree|Palm tree", "Shamrock|Four-leaf clover",
            "Maple leaf|Autumn leaves", "Star|Shooting star|Comet", "Rain|Snow|Thunderstorm|Cloud",
            "Tornado|Cyclone", "Fog|Cloud", "Snowflake|Snowman", "Water drop|Wave",
            "Mountain|Volcano|Camping|National park", "Beach|Desert island|Desert", "Crescent moon|Planet",
        ],
    },
    {
        "topic": "Clothes and Accessories", "base": 8701, "sheet": "Emoji_Clothes",
        "question": "What is shown in the picture?",
        "table": """
## wear
glasses | Glasses
sunglasses | Sunglasses
goggles | Goggles
lab coat | Lab coat
safety vest | Safety vest
necktie | Tie
t-shirt | T-shirt
jeans | Jeans
scarf | Scarf
gloves | Gloves
coat | Coat
socks | Socks
dress | Dress
kimono | Kimono
sari | Sari
one-piece swimsuit | Swimsuit
shorts | Shorts
bikini | Bikini
## carry
folding hand fan | Hand fan
purse | Purse
handbag | Handbag
shopping bags | Shopping bags
backpack | Backpack
lipstick | Lipstick
ring | Ring
gem stone | Gemstone
## feet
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
rescue worker’s helmet | Hard hat
""",
        "lookalikes": [
            "Glasses|Sunglasses|Goggles", "Lab coat|Coat", "Swimsuit|Bikini|Dress", "Purse|Handbag",
            "Shoe|Trainer|Hiking boot|Boot", "Ballet flat|Ballet shoes|High heel", "Flip-flop|Sandal",
            "Military helmet|Hard hat", "Sun hat|Top hat", "Ring|Gemstone", "Jeans|Shorts", "Kimono|Sari",
            "Shopping bags|Backpack",
        ],
    },
    {
        "topic": "Everyday Objects", "base": 9001, "sheet": "Emoji_Objects",
        "question": "What is shown in the picture?",
        "table": """
## music
saxophone | Saxophone
trumpet | Trumpet
accordion | Accordion
guitar | Guitar
musical keyboard | Piano
violin | Violin
banjo | Banjo
drum | Drum
maracas | Maracas
flute | Flute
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
## light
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
## office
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
telescope | Telescope
satellite antenna | Satellite dish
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
watch | Watch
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
            "Saxophone|Trumpet", "Guitar|Violin|Banjo", "Drum|Maracas", "Piano|Keyboard|Accordion",
            "Mobile phone|Pager", "Telephone|Fax machine", "Laptop|Computer", "Computer mouse|Keyboard",
            "Floppy disk|CD", "Film camera|Video camera|Camera|Projector", "Television|Computer",
            "Candle|Oil lamp", "Paper lantern|Balloon", "Light bulb|Torch", "Notebook|Book|Books",
            "Scroll|Newspaper|Receipt", "Coin|Medal", "Banknote|Credit card", "Envelope|Parcel",
            "Mailbox|Postbox|Ballot box", "Pencil|Crayon|Fountain pen|Paintbrush", "Briefcase|Suitcase",
            "Folder|Clipboard|Calendar", "Drawing pin|Paperclip|Safety pin", "Ruler|Set square",
            "Padlock|Key", "Hammer|Axe|Pickaxe", "Spanner|Screwdriver|Clamp", "Nut and bolt|Gear",
            "Chain|Hook", "Test tube|Petri dish", "Microscope|Telescope", "Syringe|Pill",
            "Door|Window|Mirror", "Bed|Sofa|Chair", "Toilet|Bathtub|Shower", "Broom|Plunger",
            "Basket|Bucket|Waste bin", "Soap|Sponge", "Toothbrush|Razor", "Hourglass|Watch|Alarm clock|Stopwatch",
            "Chopsticks|Knife and fork|Spoon", "Jar|Bucket", "Fireworks|Firecracker|Party popper",
            "Present|Trophy", "Ticket|Tag", "Game controller|Joystick", "Crystal ball|Disco ball",
            "Thread|Ball of wool|Sewing needle", "Paint palette|Picture frame", "Money bag|Coin",
            "Jack-o'-lantern|Theatre masks", "Umbrella|Kite",
        ],
    },
]
