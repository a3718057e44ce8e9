# Emoji topic: people at work, characters from stories, and hand signs.
TOPICS = [
    {
        "topic": "People", "kind": "jobs", "base": 9601, "sheet": "Emoji_Jobs",
        "question": "What is this person's job?",
        "questions": {"character": "Who is this?", "gesture": "Which hand sign is this?"},
        "table": """
## job
health worker | Health worker
teacher | Teacher
judge | Judge
farmer | Farmer
cook | Cook
mechanic | Mechanic
factory worker | Factory worker
office worker | Office worker
scientist | Scientist
singer | Singer
artist | Artist
pilot | Pilot
astronaut | Astronaut
firefighter | Firefighter
police officer | Police officer
detective | Detective
guard | Guard
construction worker | Construction worker
## character
Santa Claus | Santa Claus
Mrs. Claus | Mrs Claus
superhero | Superhero
supervillain | Supervillain
mage | Wizard
fairy | Fairy
vampire | Vampire
mermaid | Mermaid
elf | Elf
genie | Genie
zombie | Zombie
troll | Troll
ninja | Ninja
prince | Prince
princess | Princess
## gesture
thumbs up | Thumbs up
thumbs down | Thumbs down
victory hand | Peace sign
crossed fingers | Fingers crossed
OK hand | OK sign
sign of the horns | Horns
call me hand | Call me
waving hand | Waving
vulcan salute | Vulcan salute
clapping hands | Clapping
handshake | Handshake
oncoming fist | Fist bump
raised fist | Raised fist
heart hands | Heart hands
index pointing up | Pointing up
writing hand | Writing
pinching hand | Pinching
pinched fingers | Pinched fingers
love-you gesture | I love you
""",
        "lookalikes": [
            "Construction worker|Factory worker|Mechanic", "Police officer|Guard|Detective", "Scientist|Health worker",
            "Pilot|Astronaut|Firefighter", "Santa Claus|Mrs Claus", "Superhero|Supervillain", "Wizard|Genie|Elf",
            "Prince|Princess", "Vampire|Supervillain", "Thumbs up|Thumbs down", "Raised fist|Fist bump",
            "Horns|I love you|Call me", "Pinching|Pinched fingers|OK sign", "Pointing up|Peace sign|Fingers crossed",
        ],
    },
]
