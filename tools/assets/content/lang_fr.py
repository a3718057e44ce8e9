# French. The format is described in languages.py.
#
# The geography topics must be translated whole; a question of another
# topic that these tables cannot make whole stays English, whole (a young
# animal French has no word for).
#
# Sources: country names from i18n-iso-countries (in sources.json). Where
# they differ from everyday French, and for capitals and the articles
# countries take, our table follows the French list of states and capitals
# recommended by the Commission d'enrichissement de la langue française
# (Journal officiel, "Liste des noms d'États et de capitales"), with the
# names in use since (Eswatini, Macédoine du Nord, Tchéquie); emoji names
# from emojibase-data's French annotations (in sources.json) where they
# fit an answer, and everyday words as the Larousse gives them.
COMPLETE = False
REQUIRED_TOPICS = ["Flags of Europe", "Flags of Africa", "Flags of Asia and Oceania", "Flags of the Americas",
                   "Capitals", "Country Shapes", "Neighbours", "Continents"]

NBSP = "\u00a0"  # before ? in French, kept on its line

TOPICS = {
    "Flags of Europe": "Drapeaux d'Europe",
    "Flags of Africa": "Drapeaux d'Afrique",
    "Flags of Asia and Oceania": "Drapeaux d'Asie et d'Océanie",
    "Flags of the Americas": "Drapeaux des Amériques",
    "Capitals": "Capitales",
    "Country Shapes": "Formes des pays",
    "Neighbours": "Pays voisins",
    "Continents": "Continents",
    "Animals": "Animaux",
    "Animal Facts": "Faits sur les animaux",
    "Food and Drink": "Cuisine et boissons",
    "Sports": "Sports",
    "Transport": "Transports",
    "Nature and Weather": "Nature et météo",
    "Clothes and Accessories": "Vêtements et accessoires",
    "Everyday Objects": "Objets du quotidien",
    "Music and Arts": "Musique et arts",
    "Science and Space": "Sciences et espace",
    "People": "Personnes",
    "Landmarks and Buildings": "Monuments et bâtiments",
    "Signs and Symbols": "Panneaux et symboles",
}

QUESTIONS = {
    "Which country does this flag belong to?": "À quel pays appartient ce drapeau" + NBSP + "?",
    "What is the capital of {country}?": "Quelle est la capitale {of_country}" + NBSP + "?",
    "Which city is one of the capitals of {country}?": "Quelle ville est l'une des capitales {of_country}" + NBSP + "?",
    "Which country has this shape?": "Quel pays a cette forme" + NBSP + "?",
    "Which country borders {country}?": "Quel pays a une frontière commune avec {country}" + NBSP + "?",
    "Which country does NOT border {country}?": "Quel pays n'a PAS de frontière commune avec {country}" + NBSP + "?",
    "On which continent is {country}?": ("Sur quel continent se trouve {country}" + NBSP + "?",
                                         "Sur quel continent se trouvent {country}" + NBSP + "?"),
    "Which animal is this?": "Quel est cet animal" + NBSP + "?",
    "What is shown in the picture?": "Que voit-on sur l'image" + NBSP + "?",
    "What food or drink is this?": "Quel est cet aliment ou cette boisson" + NBSP + "?",
    "Which sport is this?": "Quel est ce sport" + NBSP + "?",
    "Which part of the body is this?": "Quelle partie du corps est-ce" + NBSP + "?",
    "What is this person's job?": "Quel est le métier de cette personne" + NBSP + "?",
    "Who is this?": "Qui est-ce" + NBSP + "?",
    "Which hand sign is this?": "Quel est ce geste" + NBSP + "?",
    "What does this sign mean?": "Que signifie ce panneau" + NBSP + "?",
    "Which symbol is this?": "Quel est ce symbole" + NBSP + "?",
    "Which star sign is this?": "Quel est ce signe du zodiaque" + NBSP + "?",
    "What does this button do?": "À quoi sert ce bouton" + NBSP + "?",
    "Which group of animals does this belong to?": "À quel groupe appartient cet animal" + NBSP + "?",
    "What is a young {name} called?": "Comment appelle-t-on le petit {of_name}" + NBSP + "?",
    "What is this mainly made from?": "De quoi est-ce principalement fait" + NBSP + "?",
    "How many players does each side have in play at once in {name}?":
        "Combien de joueurs de chaque équipe sont en jeu à la fois {name}" + NBSP + "?",
    "On which continent does this animal live in the wild?":
        "Sur quel continent cet animal vit-il à l'état sauvage" + NBSP + "?",
    "Which country does this dish come from?": "De quel pays est-ce originaire" + NBSP + "?",
    "In which country is this?": "Dans quel pays est-ce" + NBSP + "?",
    "Which family of instruments does this belong to?": "À quelle famille appartient cet instrument" + NBSP + "?",
    "Which faith is this symbol linked with?": "À quelle religion ce symbole est-il lié" + NBSP + "?",
    "What does this star sign stand for?": "Que représente ce signe du zodiaque" + NBSP + "?",
    "Which currency is this banknote?": "De quelle monnaie est ce billet" + NBSP + "?",
    "Which playing card suit is this?": "Quelle est cette couleur de cartes" + NBSP + "?",
    "What time does this clock show?": "Quelle heure indique cette horloge" + NBSP + "?",
}

VOWELS = "AEIOUYÉÈÊÎÏÔÂaeiouyéèêîïôâH"


PLURAL = {"les"}


def running(article, name):
    if article == "l'":
        return "l'" + name
    return (article + " " if article else "") + name


def of(phrase):
    # de + le = du, de + les = des; "d'" before a vowel ("d'Israël").
    if phrase.startswith("le "):
        return "du " + phrase[3:]
    if phrase.startswith("les "):
        return "des " + phrase[4:]
    if phrase.startswith(("la ", "l'")):
        return "de " + phrase
    return ("d'" if phrase[:1] in VOWELS else "de ") + phrase


NAMES = {
    # "RD Congo", as French writes it every day: the full name spills its button.
    "AE": "Émirats arabes unis", "BN": "Brunei", "CD": "RD Congo", "CF": "République centrafricaine", "CG": "Congo",
    "CI": "Côte d'Ivoire", "CV": "Cap-Vert", "CZ": "Tchéquie", "DO": "République dominicaine",
    "FJ": "Fidji", "LR": "Liberia", "MM": "Birmanie", "MU": "Maurice", "NG": "Nigeria", "PS": "État de Palestine",
    "PW": "Palaos", "SA": "Arabie saoudite", "ST": "Sao Tomé-et-Principe", "SV": "Salvador", "SZ": "Eswatini",
    "TL": "Timor oriental", "TZ": "Tanzanie", "US": "États-Unis", "VA": "Vatican",
}
# Every name's article in running text; names missing here take none
# ("Cuba", "Israël", "Madagascar", "Singapour").
ARTICLES = {
    **{c: "l'" for c in "AD AF AL AM AO AR AT AU AZ DE DZ EC EE EG ER ES ET ID IE IN IQ IR IS IT PS SA SZ UA UG "
       "UY UZ ZA".split()},
    **{c: "la" for c in "BA BB BE BG BO BY CD CF CH CI CN CO CZ DM DO FI FM FR GD GE GM GN GQ GR GW HR HU JM JO "
       "KP KR LT LV LY MD MK MM MN MR MY NA NO NZ PG PL RO RS RU SE SI SK SL SO SY TH TN TR TZ ZM".split()},
    **{c: "le" for c in "BD BF BI BJ BN BR BT BW BZ CA CG CL CM CR CV DK GA GB GH GT GY HN JP KE KG KH KW KZ LA "
       "LB LI LK LR LS LU MA ME ML MW MX MZ NE NG NI NP PA PE PK PT PY QA RW SD SN SR SS SV TD TG TJ TL TM VA VE "
       "VN VU YE ZW".split()},
    **{c: "les" for c in "AE BS FJ KM MH MV NL PH PW SB SC US WS".split()},
}

CAPITALS = {
    "AD": "Andorre-la-Vieille", "AE": "Abou Dabi", "AF": "Kaboul", "AG": "Saint John's", "AL": "Tirana",
    "AM": "Erevan", "AO": "Luanda", "AR": "Buenos Aires", "AT": "Vienne", "AU": "Canberra", "AZ": "Bakou",
    "BA": "Sarajevo", "BB": "Bridgetown", "BD": "Dacca", "BE": "Bruxelles", "BF": "Ouagadougou", "BG": "Sofia",
    "BH": "Manama", "BI": "Gitega", "BJ": "Porto-Novo", "BN": "Bandar Seri Begawan", "BO": "Sucre",
    "BR": "Brasilia", "BS": "Nassau", "BT": "Thimphou", "BW": "Gaborone", "BY": "Minsk", "BZ": "Belmopan",
    "CA": "Ottawa", "CD": "Kinshasa", "CF": "Bangui", "CG": "Brazzaville", "CH": "Berne", "CI": "Yamoussoukro",
    "CL": "Santiago", "CM": "Yaoundé", "CN": "Pékin", "CO": "Bogota", "CR": "San José", "CU": "La Havane",
    "CV": "Praia", "CY": "Nicosie", "CZ": "Prague", "DE": "Berlin", "DJ": "Djibouti", "DK": "Copenhague",
    "DM": "Roseau", "DO": "Saint-Domingue", "DZ": "Alger", "EC": "Quito", "EE": "Tallinn", "EG": "Le Caire",
    "ER": "Asmara", "ES": "Madrid", "ET": "Addis-Abeba", "FI": "Helsinki", "FJ": "Suva", "FM": "Palikir",
    "FR": "Paris", "GA": "Libreville", "GB": "Londres", "GD": "Saint-Georges", "GE": "Tbilissi", "GH": "Accra",
    "GM": "Banjul", "GN": "Conakry", "GQ": "Malabo", "GR": "Athènes", "GT": "Guatemala", "GW": "Bissau",
    "GY": "Georgetown", "HN": "Tegucigalpa", "HR": "Zagreb", "HT": "Port-au-Prince", "HU": "Budapest",
    "ID": "Jakarta", "IE": "Dublin", "IN": "New Delhi", "IQ": "Bagdad", "IR": "Téhéran", "IS": "Reykjavik",
    "IT": "Rome", "JM": "Kingston", "JO": "Amman", "JP": "Tokyo", "KE": "Nairobi", "KG": "Bichkek",
    "KH": "Phnom Penh", "KI": "Tarawa-Sud", "KM": "Moroni", "KN": "Basseterre", "KP": "Pyongyang", "KR": "Séoul",
    "KW": "Koweït", "KZ": "Astana", "LA": "Vientiane", "LB": "Beyrouth", "LC": "Castries", "LI": "Vaduz",
    "LK": "Sri Jayawardenapura Kotte", "LR": "Monrovia", "LS": "Maseru", "LT": "Vilnius", "LU": "Luxembourg",
    "LV": "Riga", "LY": "Tripoli", "MA": "Rabat", "MD": "Chisinau", "ME": "Podgorica", "MG": "Antananarivo",
    "MH": "Majuro", "MK": "Skopje", "ML": "Bamako", "MM": "Naypyidaw", "MN": "Oulan-Bator", "MR": "Nouakchott",
    "MT": "La Valette", "MU": "Port-Louis", "MV": "Malé", "MW": "Lilongwe", "MX": "Mexico", "MY": "Kuala Lumpur",
    "MZ": "Maputo", "NA": "Windhoek", "NE": "Niamey", "NG": "Abuja", "NI": "Managua", "NL": "Amsterdam",
    "NO": "Oslo", "NP": "Katmandou", "NR": "Yaren", "NZ": "Wellington", "OM": "Mascate", "PA": "Panama",
    "PE": "Lima", "PG": "Port Moresby", "PH": "Manille", "PK": "Islamabad", "PL": "Varsovie", "PT": "Lisbonne",
    "PW": "Ngerulmud", "PY": "Asuncion", "QA": "Doha", "RO": "Bucarest", "RS": "Belgrade", "RU": "Moscou",
    "RW": "Kigali", "SA": "Riyad", "SB": "Honiara", "SC": "Victoria", "SD": "Khartoum", "SE": "Stockholm",
    "SI": "Ljubljana", "SK": "Bratislava", "SL": "Freetown", "SM": "Saint-Marin", "SN": "Dakar",
    "SO": "Mogadiscio", "SR": "Paramaribo", "SS": "Djouba", "ST": "Sao Tomé", "SV": "San Salvador",
    "SY": "Damas", "SZ": "Mbabane", "TD": "N'Djamena", "TG": "Lomé", "TH": "Bangkok", "TJ": "Douchanbé",
    "TL": "Dili", "TM": "Achgabat", "TN": "Tunis", "TO": "Nuku'alofa", "TR": "Ankara", "TT": "Port-d'Espagne",
    "TV": "Funafuti", "TZ": "Dodoma", "UA": "Kiev", "UG": "Kampala", "US": "Washington", "UY": "Montevideo",
    "UZ": "Tachkent", "VC": "Kingstown", "VE": "Caracas", "VN": "Hanoï", "VU": "Port-Vila", "WS": "Apia",
    "YE": "Sanaa", "ZA": "Pretoria", "ZM": "Lusaka", "ZW": "Harare",
}
CONTINENTS = {"AF": "Afrique", "AS": "Asie", "EU": "Europe", "NA": "Amérique du Nord", "SA": "Amérique du Sud",
              "OC": "Océanie"}

EMOJI = {
    "animals": {
        "Lion": "Lion", "Chipmunk": "Tamia", "Pufferfish": "Poisson-globe", "Seashell": "Coquillage",
        "Tyrannosaurus": "Tyrannosaure", "Worm": "Ver de terre", "Cricket": "Grillon", "Flamingo": "Flamant rose",
    },
    "nature": {
        "Blossom": "Fleur", "Tree": "Arbre", "Fir tree": "Sapin", "Herb": "Herbe aromatique",
        "Autumn leaves": "Feuilles mortes", "Leaves in the wind": "Feuilles au vent", "Sunny spells": "Éclaircies",
        "Rain": "Pluie", "Snow": "Neige", "Thunderstorm": "Orage", "Lightning": "Éclair", "Wind": "Vent",
        "Mountain": "Montagne", "Beach": "Plage", "Snowflake": "Flocon de neige",
    },
    "food": {
        "Grapes": "Raisin", "Apple": "Pomme", "Lettuce": "Laitue", "Ginger": "Gingembre", "Peas": "Petits pois",
        "Cheese": "Fromage", "Steak": "Steak", "Bacon": "Bacon", "Paella": "Paella", "Stew": "Ragoût",
        "Salad": "Salade", "Bento box": "Bento", "Curry": "Curry", "Ramen": "Ramen", "Dango": "Dango",
        "Dumpling": "Ravioli chinois", "Oden": "Oden", "Ice cream cone": "Cornet de glace",
        "Slice of cake": "Part de gâteau", "Chocolate": "Chocolat", "Honey": "Miel", "Milk": "Lait",
        "Coffee": "Café", "Green tea": "Thé vert", "Champagne": "Champagne", "Wine": "Vin", "Beer": "Bière",
        "Whisky": "Whisky", "Soft drink": "Soda", "Juice box": "Brique de jus", "Ice cubes": "Glaçons",
        "Chilli pepper": "Piment", "Bowl of ice cream": "Coupe de glace", "Doughnut": "Donut", "Falafel": "Falafel",
    },
    "sports": {
        "Football (soccer)": "Football", "Basketball": "Basket-ball", "Golf": "Golf", "Pool": "Billard",
        "Water polo": "Water-polo", "Handball": "Handball", "Frisbee": "Frisbee", "Boxing": "Boxe",
        "Martial arts": "Arts martiaux", "Running": "Course à pied", "Fencing": "Escrime",
        "Weightlifting": "Haltérophilie", "Gymnastics": "Gymnastique", "Wrestling": "Lutte", "Climbing": "Escalade",
        "Yoga": "Yoga", "Darts": "Fléchettes", "Archery": "Tir à l'arc", "Cycling": "Cyclisme",
        "Mountain biking": "VTT", "Motor racing": "Course automobile", "Ice skating": "Patinage sur glace",
        "Skiing": "Ski", "Curling": "Curling", "Snowboarding": "Snowboard", "Fishing": "Pêche",
        "Snorkelling": "Plongée avec tuba", "Surfing": "Surf", "Rowing": "Aviron", "Swimming": "Natation",
        "Sailing": "Voile", "Skydiving": "Parachutisme", "Skateboarding": "Skateboard", "Roller skating": "Roller",
        "Table tennis": "Tennis de table", "Lacrosse": "Lacrosse",
    },
    "music": {
        "Drum": "Tambour", "Microphone": "Micro", "Headphones": "Casque audio", "Loudspeaker": "Haut-parleur",
        "Projector": "Projecteur", "Crayon": "Crayon de couleur", "Paint palette": "Palette de peintre",
        "Picture frame": "Tableau", "Theatre masks": "Masques de théâtre", "Tickets": "Billets d'entrée",
        "Juggling": "Jonglage", "Dancing": "Danse",
    },
    "space": {
        "Earth": "La Terre", "DNA": "ADN", "Lips": "Lèvres", "Biceps": "Biceps",
        "Satellite dish": "Antenne parabolique",
    },
    "jobs": {
        "Health worker": "Soignant", "Teacher": "Enseignant", "Farmer": "Agriculteur", "Cook": "Cuisinier",
        "Mechanic": "Mécanicien", "Factory worker": "Ouvrier", "Office worker": "Employé de bureau",
        "Singer": "Chanteur", "Police officer": "Policier", "Construction worker": "Maçon",
        "Santa Claus": "Père Noël", "Mrs Claus": "Mère Noël", "Superhero": "Super-héros",
        "Supervillain": "Super-méchant", "Wizard": "Magicien", "Fairy": "Fée", "Thumbs up": "Pouce levé",
        "Thumbs down": "Pouce baissé", "OK sign": "Signe OK", "Horns": "Cornes", "Call me": "Appelle-moi",
        "Waving": "Coucou de la main", "Fist bump": "Check du poing", "Heart hands": "Cœur avec les mains",
        "Pointing up": "Index levé", "Writing": "Écrire", "Pinching": "Pincement", "Pinched fingers": "Doigts joints",
        "I love you": "Je t'aime",
    },
    "transport": {
        "Steam train": "Locomotive à vapeur", "High-speed train": "Train à grande vitesse", "Tram": "Tramway",
        "SUV": "4x4", "Delivery van": "Camionnette", "Lorry": "Camion", "Wheelchair": "Fauteuil roulant",
        "Electric wheelchair": "Fauteuil électrique", "Auto rickshaw": "Tuk-tuk", "Traffic light": "Feu tricolore",
        "Stop sign": "Panneau stop", "Roadworks barrier": "Barrière de chantier", "Cable car": "Télécabine",
        "Aerial tramway": "Téléphérique",
    },
    "clothes": {
        "Lab coat": "Blouse de laboratoire", "Blouse": "Chemisier", "Scarf": "Écharpe", "Swimsuit": "Maillot de bain",
        "Glasses": "Lunettes", "Goggles": "Lunettes de protection", "Shopping bags": "Sacs de courses",
        "Backpack": "Sac à dos", "Shoe": "Chaussure", "Trainer": "Basket", "Ballet flat": "Ballerine",
        "High heel": "Escarpin", "Sandal": "Sandale", "Boot": "Botte", "Sun hat": "Capeline",
        "Top hat": "Haut-de-forme", "Graduation cap": "Mortier", "Baseball cap": "Casquette",
    },
    "objects": {
        "Low battery": "Batterie faible", "Plug": "Prise électrique", "Computer": "Ordinateur",
        "Magnifying glass": "Loupe", "Torch": "Lampe torche", "Paper lantern": "Lanterne en papier",
        "Oil lamp": "Lampe à huile", "Book": "Livre", "Line graph": "Courbe", "Bar chart": "Histogramme",
        "Banknote": "Billet", "Mailbox": "Boîte aux lettres", "Postbox": "Boîte à lettres de rue",
        "Ballot box": "Urne", "Calendar": "Calendrier", "Padlock": "Cadenas", "Scales": "Balance",
        "Chain": "Chaîne", "Bricks": "Briques", "Petri dish": "Boîte de Petri", "Sofa": "Canapé",
        "Lotion": "Lotion", "Toilet roll": "Papier toilette", "Shopping trolley": "Chariot de courses",
        "Suitcase": "Valise", "Service bell": "Sonnette de comptoir", "Knife and fork": "Couverts",
        "Umbrella": "Parapluie", "Jack-o'-lantern": "Citrouille d'Halloween", "Balloon": "Ballon de baudruche",
        "Awareness ribbon": "Ruban de sensibilisation", "Party popper": "Canon à confettis", "Ticket": "Ticket",
        "Medal": "Médaille", "Mahjong tile": "Tuile de mahjong", "Joker": "Joker",
        "Game controller": "Manette de console", "Joystick": "Joystick", "Thread": "Bobine de fil",
        "Ball of wool": "Pelote de laine", "Chess pawn": "Pion d'échecs", "Dice": "Dé", "Plaster": "Pansement",
        "Computer mouse": "Souris", "Money bag": "Sac d'argent",
    },
    "places": {
        "Moai": "Moaï", "Kaaba": "Kaaba", "Carousel": "Manège", "City skyline": "Gratte-ciel",
        "Building site": "Chantier", "Wedding chapel": "Chapelle de mariage", "Classical building": "Bâtiment antique",
    },
    "symbols": {
        "Warning": "Attention", "Prohibited": "Interdit", "No smoking": "Défense de fumer",
        "No littering": "Déchets interdits", "No mobile phones": "Téléphones interdits",
        "Adults only": "Interdit aux moins de 18 ans", "Wheelchair access": "Accès fauteuil roulant",
        "Toilets": "Toilettes", "Men's toilet": "Toilettes hommes", "Women's toilet": "Toilettes femmes",
        "Baby changing": "Table à langer", "Litter bin": "Poubelle", "Parking": "Parking",
        "Information": "Information", "Christian cross": "Croix chrétienne", "Star and crescent": "Croissant et étoile",
        "Yin and yang": "Yin et yang", "Menorah": "Ménorah", "Aries": "Bélier", "Scorpio": "Scorpion",
        "Play": "Lecture", "Pause": "Pause", "Stop": "Arrêt", "Record": "Enregistrer", "Fast forward": "Avance rapide",
        "Rewind": "Retour rapide", "Eject": "Éjecter", "Shuffle": "Lecture aléatoire", "Repeat": "Répéter",
        "Next track": "Piste suivante", "Previous track": "Piste précédente", "Recycling": "Recyclage",
        "Copyright": "Copyright", "Trade mark": "Marque commerciale", "Atom": "Atome", "Medicine": "Médecine",
        "Tick": "Coche", "Question mark": "Point d'interrogation", "Exclamation mark": "Point d'exclamation",
        "Female": "Féminin", "Male": "Masculin", "Dollar sign": "Symbole du dollar",
    },
    "animal_class": {
        "Mammal": "Mammifère", "Bird": "Oiseau", "Reptile": "Reptile", "Amphibian": "Amphibien", "Fish": "Poisson",
        "Insect": "Insecte", "Arachnid": "Arachnide", "Crustacean": "Crustacé", "Mollusc": "Mollusque",
    },
    "food_made": {
        "Potatoes": "Pommes de terre", "Corn": "Maïs", "Cocoa beans": "Fèves de cacao", "Grapes": "Raisin",
        "Barley": "Orge", "Milk": "Lait", "Wheat": "Blé", "Chickpeas": "Pois chiches", "Coffee beans": "Grains de café",
        "Tea leaves": "Feuilles de thé", "Yerba mate": "Yerba maté", "Rice": "Riz", "Nectar": "Nectar",
    },
    "music_family": {"Woodwind": "Bois", "Brass": "Cuivres", "Strings": "Cordes", "Percussion": "Percussions"},
    "symbols_faith": {
        "Christianity": "Christianisme", "Judaism": "Judaïsme", "Islam": "Islam", "Hinduism": "Hindouisme",
        "Buddhism": "Bouddhisme", "Sikhism": "Sikhisme", "Taoism": "Taoïsme",
    },
    "symbols_zodiac": {
        "Ram": "Bélier", "Bull": "Taureau", "Twins": "Jumeaux", "Crab": "Crabe", "Lion": "Lion",
        "Maiden": "Jeune fille", "Scales": "Balance", "Scorpion": "Scorpion", "Archer": "Archer", "Goat": "Chèvre",
        "Water bearer": "Porteur d'eau", "Fish": "Poissons",
    },
    "currency": {"Dollar": "Dollar", "Yen": "Yen", "Euro": "Euro", "Pound": "Livre"},
    "cards": {"Spades": "Pique", "Hearts": "Cœur", "Diamonds": "Carreau", "Clubs": "Trèfle"},
}

NAMES_IN_TEXT = {
    "sports_team": {
        "football (soccer)": "au football", "American football": "au football américain",
        "rugby union": "au rugby à XV", "basketball": "au basket-ball", "volleyball": "au volley-ball",
        "ice hockey": "au hockey sur glace", "field hockey": "au hockey sur gazon", "water polo": "au water-polo",
        "handball": "au handball",
    },
}

# French names the young of most of these animals; where it has no word
# (the kangaroo, the koala, the hippopotamus, the llama) the question
# stays English. "Petit" is right for every row, never wrong.
TABLES = {
    "animal_young": """
## young
dog | Chiot | le chien |
cat | Chaton | le chat |
cow | Veau | la vache |
horse | Poulain | le cheval | Pouliche
ewe | Agneau | le mouton |
goat | Chevreau | la chèvre | Cabri
pig | Porcelet | le cochon | Cochonnet
bear | Ourson | l'ours |
lion | Lionceau | le lion |
tiger | Tigreau | le tigre |
duck | Caneton | le canard | Poussin
swan | Cygneau | le cygne | Poussin
goose | Oison | l'oie | Poussin
owl | Poussin | la chouette |
eagle | Aiglon | l'aigle | Poussin
turkey | Dindonneau | le dindon | Poussin
chicken | Poussin | la poule |
frog | Têtard | la grenouille |
deer | Faon | le cerf |
butterfly | Chenille | le papillon | Larve
seal | Blanchon | le phoque |
whale | Baleineau | la baleine |
elephant | Éléphanteau | l'éléphant |
giraffe | Girafon | la girafe | Girafeau
zebra | Zébreau | le zèbre | Poulain
donkey | Ânon | l'âne |
""",
}
GENERIC = {"animal_young": ["Petit"]}
