# Emoji topic: the sky, space travel, the laboratory and the body.

TOPICS = [
    {
        "topic": "Science and Space", "kind": "space", "base": 9501, "sheet": "Emoji_Space",
        "question": "What is shown in the picture?",
        "questions": {"body": "Which part of the body is this?"},
        # The moon's phases are left out but new and full: which side is lit
        # depends on the hemisphere.
        "table": """
## sky
new moon | New moon
full moon | Full moon
crescent moon | Crescent moon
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
## lab
dna | DNA
x-ray | X-ray
microbe | Microbe
drop of blood | Drop of blood
## body
brain | Brain
anatomical heart | Heart
lungs | Lungs
bone | Bone
tooth | Tooth
eye | Eye
ear | Ear
nose | Nose
mouth | Lips
tongue | Tongue
leg | Leg
foot | Foot
flexed biceps | Biceps
""",
        "lookalikes": [
            "Star|Glowing star|Shooting star|Comet", "New moon|Full moon|Crescent moon|Sun",
            "Satellite|Satellite dish", "Leg|Foot", "Lips|Tongue", "Bone|Tooth",
        ],
    },
]
