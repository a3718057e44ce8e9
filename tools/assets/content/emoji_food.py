# Emoji topic: food and drink.
# The format of a table is described in emoji_topics.py.
TOPICS = [
    {
        "topic": "Food and Drink", "kind": "food", "base": 6001, "sheet": "Emoji_Food",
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
takeout box | Takeaway box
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
sake | Sake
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
            "Bowl of rice|Curry|Ramen", "Wine|Champagne|Sake", "Milk|Baby bottle", "Soft drink|Bubble tea",
            "Beer|Whisky", "Lettuce|Broccoli|Cucumber", "Garlic|Onion", "Peanuts|Beans|Peas",
            "Chestnut|Coconut", "Cheese|Butter", "Sweet|Lollipop", "Dango|Dumpling|Oden",
            "Ice cream cone|Bowl of ice cream|Shaved ice", "Paella|Stew", "Apple|Tomato|Cherries", "Pear|Avocado",
        ],
    },
]
