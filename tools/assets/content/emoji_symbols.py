# Emoji topic: signs, symbols and buttons.
TOPICS = [
    {
        "topic": "Signs and Symbols", "kind": "symbols", "base": 10001, "sheet": "Emoji_Symbols",
        "question": "What does this sign mean?",
        "questions": {"belief": "Which symbol is this?", "zodiac": "Which star sign is this?",
                      "button": "What does this button do?", "mark": "Which symbol is this?"},
        "table": """
## warning
warning | Warning
no entry | No entry
prohibited | Prohibited
no smoking | No smoking
no littering | No littering
no bicycles | No bicycles
no pedestrians | No pedestrians
no mobile phones | No mobile phones
non-potable water | Not drinking water
children crossing | Children crossing
radioactive | Radioactive
biohazard | Biohazard
no one under eighteen | Adults only
## public
wheelchair symbol | Wheelchair access
restroom | Toilets
men’s room | Men's toilet
women’s room | Women's toilet
baby symbol | Baby changing
passport control | Passport control
customs | Customs
baggage claim | Baggage claim
left luggage | Left luggage
litter in bin sign | Litter bin
potable water | Drinking water
P button | Parking
information | Information
ATM sign | Cash machine
## belief
latin cross | Christian cross
star of David | Star of David
star and crescent | Star and crescent
om | Om
wheel of dharma | Dharma wheel
yin yang | Yin and yang
peace symbol | Peace symbol
menorah | Menorah
khanda | Khanda
## zodiac
Aries | Aries
Taurus | Taurus
Gemini | Gemini
Cancer | Cancer
Leo | Leo
Virgo | Virgo
Libra | Libra
Scorpio | Scorpio
Sagittarius | Sagittarius
Capricorn | Capricorn
Aquarius | Aquarius
Pisces | Pisces
## button
play button | Play
pause button | Pause
stop button | Stop
record button | Record
fast-forward button | Fast forward
fast reverse button | Rewind
eject button | Eject
shuffle tracks button | Shuffle
repeat button | Repeat
next track button | Next track
last track button | Previous track
## mark
recycling symbol | Recycling
infinity | Infinity
trade mark | Trade mark
copyright | Copyright
registered | Registered trade mark
atom symbol | Atom
medical symbol | Medicine
fleur-de-lis | Fleur-de-lis
check mark button | Tick
cross mark | Cross
red question mark | Question mark
red exclamation mark | Exclamation mark
female sign | Female
male sign | Male
heavy dollar sign | Dollar sign
""",
        "lookalikes": [
            "No entry|Prohibited", "No smoking|No littering|No bicycles|No pedestrians|No mobile phones|Not drinking water",
            "Toilets|Men's toilet|Women's toilet|Baby changing", "Passport control|Customs|Baggage claim|Left luggage",
            "Litter bin|Drinking water", "Radioactive|Biohazard", "Christian cross|Star of David",
            "Play|Next track|Fast forward", "Rewind|Previous track", "Pause|Stop|Record", "Shuffle|Repeat",
            "Trade mark|Copyright|Registered trade mark", "Female|Male", "Tick|Cross", "Question mark|Exclamation mark",
            "Cancer|Leo", "Libra|Capricorn", "Virgo|Scorpio",
        ],
    },
]
