# Emoji topics about made things: transport, clothes, objects, buildings.
# The format of a table is described in emoji_topics.py.
TOPICS = [
    {
        "topic": "Transport", "kind": "transport", "base": 8001, "sheet": "Emoji_Transport",
        "question": "What is shown in the picture?",
        "table": """
## land
locomotive | Steam train
high-speed train | High-speed train
train | Train
railway car | Railway carriage
metro | Metro train
light rail | Light rail
tram car | Tram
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
oil drum | Oil barrel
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
            "Traffic light|Stop sign|Roadworks barrier|Police light", "Anchor|Lifebuoy", "Bus stop|Station|Railway track",
            "Cable car|Aerial tramway|Suspension railway", "Motorway|Railway track",
        ],
    },
    {
        "topic": "Clothes and Accessories", "kind": "clothes", "base": 8701, "sheet": "Emoji_Clothes",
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
        "topic": "Everyday Objects", "kind": "objects", "base": 9001, "sheet": "Emoji_Objects",
        "question": "What is shown in the picture?",
        "table": """
## tech
mobile phone | Mobile phone
telephone | Telephone
pager | Pager
fax machine | Fax machine
battery | Battery
low battery | Low battery
electric plug | Plug
laptop | Laptop
desktop computer | Computer
printer | Printer
keyboard | Keyboard
computer mouse | Computer mouse
floppy disk | Floppy disk
optical disk | CD
abacus | Abacus
television | Television
camera | Camera
video camera | Video camera
videocassette | Video tape
magnifying glass tilted left | Magnifying glass
megaphone | Megaphone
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
world map | World map
chart increasing | Line graph
placard | Placard
memo | Memo
bar chart | Bar chart
identification card | ID card
label | Tag
coin | Coin
money bag | Money bag
dollar banknote | Banknote
credit card | Credit card
receipt | Receipt
envelope | Envelope
e-mail | E-mail
package | Parcel
closed mailbox with raised flag | Mailbox
postbox | Postbox
ballot box with ballot | Ballot box
pencil | Pencil
fountain pen | Fountain pen
pen | Pen
briefcase | Briefcase
file folder | Folder
spiral calendar | Calendar
clipboard | Clipboard
pushpin | Drawing pin
round pushpin | Map pin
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
dagger | Dagger
crossed swords | Crossed swords
bomb | Bomb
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
compass | Compass
brick | Bricks
ladder | Ladder
test tube | Test tube
petri dish | Petri dish
microscope | Microscope
syringe | Syringe
pill | Pill
adhesive bandage | Plaster
crutch | Crutch
white cane | White cane
stethoscope | Stethoscope
## home
door | Door
elevator | Lift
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
cigarette | Cigarette
safety pin | Safety pin
broom | Broom
barber pole | Barber's pole
basket | Basket
roll of paper | Toilet roll
bucket | Bucket
soap | Soap
lotion bottle | Lotion
bubbles | Bubbles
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
coffin | Coffin
headstone | Gravestone
nazar amulet | Evil eye charm
hamsa | Hamsa
## fun
jack-o-lantern | Jack-o'-lantern
Christmas tree | Christmas tree
fireworks | Fireworks
firecracker | Firecracker
balloon | Balloon
reminder ribbon | Awareness ribbon
party popper | Party popper
wrapped gift | Present
ticket | Ticket
trophy | Trophy
sports medal | Medal
teddy bear | Teddy bear
puzzle piece | Jigsaw piece
game die | Dice
mahjong red dragon | Mahjong tile
joker | Joker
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
knot | Knot
sewing needle | Sewing needle
yarn | Ball of wool
""",
        "lookalikes": [
            "Mobile phone|Pager", "Telephone|Fax machine", "Laptop|Computer|Television", "Computer mouse|Keyboard",
            "Floppy disk|CD", "Video camera|Camera", "Candle|Oil lamp", "Light bulb|Torch",
            "Magnifying glass|Light bulb", "Notebook|Book|Books", "Scroll|Newspaper|Receipt", "Coin|Money bag",
            "Banknote|Credit card", "Envelope|Parcel", "Mailbox|Postbox|Ballot box",
            "Pencil|Fountain pen|Pen", "Briefcase|Folder", "Folder|Clipboard|Calendar",
            "Drawing pin|Paperclip|Map pin", "Memo|Pencil|Notebook", "Bar chart|Line graph",
            "E-mail|Envelope", "Dagger|Crossed swords", "Battery|Low battery", "Ruler|Set square", "Padlock|Key", "Hammer|Axe|Pickaxe",
            "Spanner|Screwdriver|Clamp", "Nut and bolt|Gear", "Chain|Hook", "Test tube|Petri dish",
            "Syringe|Pill", "Door|Window|Mirror", "Bed|Sofa|Chair", "Toilet|Bathtub|Shower", "Broom|Plunger",
            "Basket|Bucket|Jar", "Soap|Sponge", "Toothbrush|Razor", "Hourglass|Alarm clock|Stopwatch",
            "Chopsticks|Knife and fork|Spoon", "Safety pin|Razor", "Fireworks|Firecracker|Party popper",
            "Present|Trophy", "Ticket|Present", "Game controller|Joystick", "Crystal ball|Disco ball",
            "Thread|Ball of wool|Sewing needle", "Medal|Trophy",
            "Paper lantern|Balloon", "Umbrella|Kite",
        ],
    },
    {
        "topic": "Landmarks and Buildings", "kind": "places", "base": 9701, "sheet": "Emoji_Places",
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
            "House|House with garden|Houses|Derelict house|Hut", "Office building|Department store|Hotel|Hospital",
            "Post office|School|Convenience store|Department store", "Church|Wedding chapel", "Factory|Building site",
        ],
    },
]
