# Emoji topics about pastimes: sports, music and the arts.
# The format of a table is described in emoji_topics.py.
TOPICS = [
    {
        "topic": "Sports", "kind": "sports", "base": 7001, "sheet": "Emoji_Sports",
        "question": "Which sport is this?",
        "table": """
## ball
soccer ball | Football (soccer)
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
        "topic": "Music and Arts", "kind": "music", "base": 9401, "sheet": "Emoji_Music",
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
speaker high volume | Loudspeaker
## arts
movie camera | Film camera
film projector | Projector
clapper board | Clapperboard
paintbrush | Paintbrush
crayon | Crayon
artist palette | Paint palette
framed picture | Picture frame
performing arts | Theatre masks
film frames | Film strip
admission tickets | Tickets
person juggling | Juggling
man dancing | Dancing
""",
        "lookalikes": [
            "Saxophone|Trumpet|Post horn", "Guitar|Violin|Banjo", "Drum|Maracas", "Piano|Accordion",
            "Microphone|Studio microphone", "Musical note|Musical notes|Sheet music",
            "Radio|Loudspeaker", "Film camera|Projector|Clapperboard|Film strip", "Paintbrush|Crayon|Paint palette",
            "Juggling|Dancing",
        ],
    },
]
