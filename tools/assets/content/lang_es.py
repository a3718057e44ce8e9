# Spanish. The format is described in languages.py.
#
# Sources: country names from i18n-iso-countries, emoji names from
# emojibase-data's Spanish annotations (both in sources.json). Where they
# differ from what a Spanish reader expects, and for capitals and the
# articles countries take, our table follows the Real Academia Española's
# list of countries and capitals (Ortografía de la lengua española, 2010,
# appendix "Países y capitales, con sus gentilicios") and its later advice
# on new names (Chequia, Esuatini, Macedonia del Norte); sports, animals and
# everyday words as the Diccionario de la lengua española gives them.
COMPLETE = True

TOPICS = {
    "Flags of Europe": "Banderas de Europa",
    "Flags of Africa": "Banderas de África",
    "Flags of Asia and Oceania": "Banderas de Asia y Oceanía",
    "Flags of the Americas": "Banderas de América",
    "Capitals": "Capitales",
    "Country Shapes": "Siluetas de países",
    "Neighbours": "Países vecinos",
    "Continents": "Continentes",
    "Animals": "Animales",
    "Animal Facts": "Curiosidades animales",
    "Food and Drink": "Comida y bebida",
    "Sports": "Deportes",
    "Transport": "Transporte",
    "Nature and Weather": "Naturaleza y tiempo",
    "Clothes and Accessories": "Ropa y complementos",
    "Everyday Objects": "Objetos cotidianos",
    "Music and Arts": "Música y arte",
    "Science and Space": "Ciencia y espacio",
    "People": "Personas",
    "Landmarks and Buildings": "Monumentos y edificios",
    "Signs and Symbols": "Señales y símbolos",
}

QUESTIONS = {
    "Which country does this flag belong to?": "¿De qué país es esta bandera?",
    "What is the capital of {country}?": "¿Cuál es la capital {of_country}?",
    "Which city is one of the capitals of {country}?": "¿Qué ciudad es una de las capitales {of_country}?",
    "Which country has this shape?": "¿Qué país tiene esta silueta?",
    "Which country borders {country}?": "¿Qué país limita con {country}?",
    "Which country does NOT border {country}?": "¿Qué país NO limita con {country}?",
    "On which continent is {country}?": ("¿En qué continente está {country}?", "¿En qué continente están {country}?"),
    "Which animal is this?": "¿Qué animal es este?",
    "What is shown in the picture?": "¿Qué se ve en la imagen?",
    "What food or drink is this?": "¿Qué comida o bebida es esta?",
    "Which sport is this?": "¿Qué deporte es este?",
    "Which part of the body is this?": "¿Qué parte del cuerpo es esta?",
    "What is this person's job?": "¿A qué se dedica esta persona?",
    "Who is this?": "¿Quién es?",
    "Which hand sign is this?": "¿Qué gesto es este?",
    "What does this sign mean?": "¿Qué significa esta señal?",
    "Which symbol is this?": "¿Qué símbolo es este?",
    "Which star sign is this?": "¿Qué signo del zodiaco es este?",
    "What does this button do?": "¿Para qué sirve este botón?",
    "Which group of animals does this belong to?": "¿A qué grupo de animales pertenece?",
    "What is a young {name} called?": "¿Cómo se llama {name}?",
    "What is this mainly made from?": "¿De qué está hecho principalmente?",
    "How many players does each side have in play at once in {name}?":
        "¿Cuántos jugadores de cada equipo juegan a la vez en {name}?",
    "On which continent does this animal live in the wild?": "¿En qué continente vive este animal en libertad?",
    "Which country does this dish come from?": "¿De qué país es originario?",
    "In which country is this?": "¿En qué país está?",
    "Which family of instruments does this belong to?": "¿A qué familia de instrumentos pertenece?",
    "Which faith is this symbol linked with?": "¿Con qué religión se asocia este símbolo?",
    "What does this star sign stand for?": "¿Qué representa este signo del zodiaco?",
    "Which currency is this banknote?": "¿De qué moneda es este billete?",
    "Which playing card suit is this?": "¿Qué palo de la baraja es este?",
    "What time does this clock show?": "¿Qué hora marca este reloj?",
}


PLURAL = {"los", "las"}


def running(article, name):
    return (article + " " if article else "") + name


def of(phrase):
    # "de el" contracts ("del Reino Unido"); "El Salvador" keeps its
    # capital article whole ("de El Salvador").
    return "del " + phrase[3:] if phrase.startswith("el ") else "de " + phrase


NAMES = {
    "BD": "Bangladés",
    "BH": "Baréin",
    "BJ": "Benín",
    "BW": "Botsuana",
    "BN": "Brunéi",
    "CD": "República Democrática del Congo",
    "CZ": "Chequia",
    "FJ": "Fiyi",
    "GW": "Guinea-Bisáu",
    "IQ": "Irak",
    "KN": "San Cristóbal y Nieves",
    "KP": "Corea del Norte",
    "KR": "Corea del Sur",
    "LA": "Laos",
    "PG": "Papúa Nueva Guinea",
    "PS": "Estado de Palestina",
    "PW": "Palaos",
    "SR": "Surinam",
    "SY": "Siria",
    "TL": "Timor Oriental",
    "VA": "Ciudad del Vaticano",
}
# Names that take an article in running text ("la capital del Reino Unido").
ARTICLES = {
    "GB": "el", "US": "los", "NL": "los", "AE": "los", "DO": "la", "CF": "la", "CD": "la", "CG": "el",
    "PS": "el", "BS": "las", "MH": "las", "SB": "las", "IN": "la",
}

CAPITALS = {
    "AD": "Andorra la Vieja", "AE": "Abu Dabi", "AF": "Kabul", "AG": "Saint John's", "AL": "Tirana",
    "AM": "Ereván", "AO": "Luanda", "AR": "Buenos Aires", "AT": "Viena", "AU": "Canberra", "AZ": "Bakú",
    "BA": "Sarajevo", "BB": "Bridgetown", "BD": "Daca", "BE": "Bruselas", "BF": "Uagadugú", "BG": "Sofía",
    "BH": "Manama", "BI": "Gitega", "BJ": "Porto Novo", "BN": "Bandar Seri Begawan", "BO": "Sucre",
    "BR": "Brasilia", "BS": "Nasáu", "BT": "Timbu", "BW": "Gaborone", "BY": "Minsk", "BZ": "Belmopán",
    "CA": "Ottawa", "CD": "Kinsasa", "CF": "Bangui", "CG": "Brazzaville", "CH": "Berna", "CI": "Yamusukro",
    "CL": "Santiago de Chile", "CM": "Yaundé", "CN": "Pekín", "CO": "Bogotá", "CR": "San José",
    "CU": "La Habana", "CV": "Praia", "CY": "Nicosia", "CZ": "Praga", "DE": "Berlín", "DJ": "Ciudad de Yibuti",
    "DK": "Copenhague", "DM": "Roseau", "DO": "Santo Domingo", "DZ": "Argel", "EC": "Quito", "EE": "Tallin",
    "EG": "El Cairo", "ER": "Asmara", "ES": "Madrid", "ET": "Adís Abeba", "FI": "Helsinki", "FJ": "Suva",
    "FM": "Palikir", "FR": "París", "GA": "Libreville", "GB": "Londres", "GD": "Saint George's",
    "GE": "Tiflis", "GH": "Acra", "GM": "Banjul", "GN": "Conakri", "GQ": "Malabo", "GR": "Atenas",
    "GT": "Ciudad de Guatemala", "GW": "Bisáu", "GY": "Georgetown", "HN": "Tegucigalpa", "HR": "Zagreb",
    "HT": "Puerto Príncipe", "HU": "Budapest", "ID": "Yakarta", "IE": "Dublín", "IN": "Nueva Delhi",
    "IQ": "Bagdad", "IR": "Teherán", "IS": "Reikiavik", "IT": "Roma", "JM": "Kingston", "JO": "Amán",
    "JP": "Tokio", "KE": "Nairobi", "KG": "Biskek", "KH": "Nom Pen", "KI": "Tarawa Sur", "KM": "Moroni",
    "KN": "Basseterre", "KP": "Pionyang", "KR": "Seúl", "KW": "Ciudad de Kuwait", "KZ": "Astaná",
    "LA": "Vientián", "LB": "Beirut", "LC": "Castries", "LI": "Vaduz", "LK": "Sri Jayawardenapura Kotte",
    "LR": "Monrovia", "LS": "Maseru", "LT": "Vilna", "LU": "Ciudad de Luxemburgo", "LV": "Riga",
    "LY": "Trípoli", "MA": "Rabat", "MD": "Chisináu", "ME": "Podgorica", "MG": "Antananarivo",
    "MH": "Majuro", "MK": "Skopie", "ML": "Bamako", "MM": "Naipyidó", "MN": "Ulán Bator", "MR": "Nuakchot",
    "MT": "La Valeta", "MU": "Port Louis", "MV": "Malé", "MW": "Lilongüe", "MX": "Ciudad de México",
    "MY": "Kuala Lumpur", "MZ": "Maputo", "NA": "Windhoek", "NE": "Niamey", "NG": "Abuya", "NI": "Managua",
    "NL": "Ámsterdam", "NO": "Oslo", "NP": "Katmandú", "NR": "Yaren", "NZ": "Wellington", "OM": "Mascate",
    "PA": "Ciudad de Panamá", "PE": "Lima", "PG": "Port Moresby", "PH": "Manila", "PK": "Islamabad",
    "PL": "Varsovia", "PT": "Lisboa", "PW": "Ngerulmud", "PY": "Asunción", "QA": "Doha", "RO": "Bucarest",
    "RS": "Belgrado", "RU": "Moscú", "RW": "Kigali", "SA": "Riad", "SB": "Honiara", "SC": "Victoria",
    "SD": "Jartum", "SE": "Estocolmo", "SI": "Liubliana", "SK": "Bratislava", "SL": "Freetown",
    "SM": "Ciudad de San Marino", "SN": "Dakar", "SO": "Mogadiscio", "SR": "Paramaribo", "SS": "Yuba",
    "ST": "Santo Tomé", "SV": "San Salvador", "SY": "Damasco", "SZ": "Mbabane", "TD": "Yamena", "TG": "Lomé",
    "TH": "Bangkok", "TJ": "Dusambé", "TL": "Dili", "TM": "Asjabad", "TN": "Túnez", "TO": "Nukualofa",
    "TR": "Ankara", "TT": "Puerto España", "TV": "Funafuti", "TZ": "Dodoma", "UA": "Kiev", "UG": "Kampala",
    "US": "Washington D. C.", "UY": "Montevideo", "UZ": "Taskent", "VC": "Kingstown", "VE": "Caracas",
    "VN": "Hanói", "VU": "Port Vila", "WS": "Apia", "YE": "Saná", "ZA": "Pretoria", "ZM": "Lusaka",
    "ZW": "Harare",
}
CONTINENTS = {"AF": "África", "AS": "Asia", "EU": "Europa", "NA": "América del Norte", "SA": "América del Sur",
              "OC": "Oceanía"}

EMOJI = {
    "animals": {
        "Tyrannosaurus": "Tiranosaurio", "Caterpillar": "Oruga", "Seashell": "Concha", "Chipmunk": "Ardilla listada",
        "Water buffalo": "Búfalo de agua", "Wild boar": "Jabalí",
    },
    "nature": {
        "Hyacinth": "Jacinto", "Hibiscus": "Hibisco", "Seedling": "Brote", "Potted plant": "Planta en maceta",
        "Fir tree": "Abeto", "Tree": "Árbol", "Rice plant": "Planta de arroz", "Autumn leaves": "Hojas de otoño",
        "Leaves in the wind": "Hojas al viento", "Sunny spells": "Sol entre nubes", "Rain": "Lluvia",
        "Snow": "Nieve", "Thunderstorm": "Tormenta", "Lightning": "Rayo", "Wind": "Viento",
        "Snowman": "Muñeco de nieve", "Water drop": "Gota de agua", "Wave": "Ola", "Mountain": "Montaña",
        "Beach": "Playa", "Rock": "Roca", "Camping": "Acampada", "Herb": "Hierba aromática",
    },
    "food": {
        "Apple": "Manzana", "Corn on the cob": "Mazorca de maíz", "Lettuce": "Lechuga", "Peas": "Guisantes",
        "Ginger": "Jengibre", "Baguette": "Barra de pan", "Flatbread": "Pan plano", "Pretzel": "Pretzel",
        "Cheese": "Queso", "Steak": "Filete", "Kebab wrap": "Kebab", "Fried egg": "Huevo frito", "Stew": "Guiso",
        "Bowl of rice": "Cuenco de arroz", "Curry": "Curri", "Ramen": "Ramen", "Sweet potato": "Boniato",
        "Tempura prawn": "Gamba en tempura", "Dumpling": "Empanadilla china", "Oden": "Oden",
        "Shaved ice": "Hielo raspado", "Bowl of ice cream": "Copa de helado", "Chocolate": "Chocolate",
        "Sweet": "Caramelo", "Honey": "Miel", "Milk": "Leche", "Coffee": "Café", "Green tea": "Té verde",
        "Champagne": "Champán", "Wine": "Vino", "Cocktail": "Cóctel", "Beer": "Cerveza", "Whisky": "Whisky",
        "Soft drink": "Refresco", "Juice box": "Zumo en brik", "Ice cubes": "Cubitos de hielo",
        "Takeaway box": "Comida para llevar", "Mooncake": "Pastel de luna",
        "Chilli pepper": "Guindilla",
    },
    "sports": {
        "Football (soccer)": "Fútbol", "Softball": "Sóftbol", "Basketball": "Baloncesto", "Volleyball": "Voleibol",
        "American football": "Fútbol americano", "Rugby": "Rugby", "Tennis": "Tenis", "Golf": "Golf",
        "Pool": "Billar", "Water polo": "Waterpolo", "Handball": "Balonmano", "Frisbee": "Disco volador",
        "Boxing": "Boxeo", "Martial arts": "Artes marciales", "Running": "Carrera a pie", "Fencing": "Esgrima",
        "Weightlifting": "Halterofilia", "Gymnastics": "Gimnasia", "Wrestling": "Lucha", "Climbing": "Escalada",
        "Yoga": "Yoga", "Darts": "Dardos", "Archery": "Tiro con arco", "Horse racing": "Hípica",
        "Cycling": "Ciclismo", "Mountain biking": "Ciclismo de montaña", "Motor racing": "Automovilismo",
        "Ice skating": "Patinaje sobre hielo", "Skiing": "Esquí", "Sledding": "Trineo", "Curling": "Curling",
        "Snowboarding": "Snowboard", "Fishing": "Pesca", "Snorkelling": "Buceo con tubo", "Surfing": "Surf",
        "Rowing": "Remo", "Swimming": "Natación", "Sailing": "Vela", "Canoeing": "Piragüismo",
        "Skydiving": "Paracaidismo", "Skateboarding": "Monopatín", "Roller skating": "Patinaje sobre ruedas",
        "Bowling": "Bolos",
    },
    "music": {
        "Piano": "Piano", "Post horn": "Corneta de posta", "Headphones": "Auriculares", "Sheet music": "Partitura",
        "Loudspeaker": "Altavoz", "Projector": "Proyector de cine", "Picture frame": "Cuadro",
        "Film strip": "Película", "Juggling": "Malabares", "Dancing": "Baile",
    },
    "space": {
        "Crescent moon": "Media luna", "Earth": "La Tierra", "Comet": "Cometa", "DNA": "ADN",
        "Heart": "Corazón", "Lips": "Labios", "Biceps": "Bíceps", "Satellite dish": "Antena parabólica",
    },
    "jobs": {
        "Health worker": "Sanitario", "Teacher": "Profesor", "Judge": "Juez", "Farmer": "Agricultor",
        "Cook": "Cocinero", "Mechanic": "Mecánico", "Factory worker": "Obrero", "Scientist": "Científico",
        "Police officer": "Policía", "Construction worker": "Albañil", "Superhero": "Superhéroe",
        "Supervillain": "Supervillano", "Wizard": "Mago", "Thumbs up": "Pulgar arriba",
        "Thumbs down": "Pulgar abajo", "Peace sign": "Signo de la victoria", "OK sign": "Gesto de OK",
        "Horns": "Cuernos", "Call me": "Llámame", "Waving": "Saludo con la mano", "Clapping": "Aplausos",
        "Fist bump": "Choque de puños", "Heart hands": "Corazón con las manos", "Pointing up": "Dedo hacia arriba",
        "Writing": "Escribir", "Pinching": "Pellizco", "Pinched fingers": "Dedos juntos", "I love you": "Te quiero",
    },
    "transport": {
        "Tram": "Tranvía", "Mountain railway": "Tren de montaña", "Fire engine": "Camión de bomberos",
        "SUV": "Todoterreno", "Delivery van": "Furgoneta de reparto", "Lorry": "Camión", "Motor scooter": "Escúter",
        "Wheelchair": "Silla de ruedas", "Roadworks barrier": "Valla de obras", "Police light": "Sirena de policía",
        "Cruise ship": "Crucero", "Cable car": "Telecabina", "Aerial tramway": "Teleférico",
        "Suspension railway": "Tren colgante", "Ship": "Barco", "Motor boat": "Barco a motor",
    },
    "clothes": {
        "Blouse": "Blusa", "Swimsuit": "Bañador", "Briefs": "Calzoncillos", "Hand fan": "Abanico",
        "Shopping bags": "Bolsas de la compra", "Backpack": "Mochila", "Hair pick": "Peine",
        "Shoe": "Zapato", "Sandal": "Sandalia", "Boot": "Bota", "Sun hat": "Pamela", "Baseball cap": "Gorra",
        "Rescue helmet": "Casco de rescate", "Goggles": "Gafas protectoras", "Clutch bag": "Cartera de mano",
        "Prayer beads": "Rosario",
    },
    "objects": {
        "Pager": "Buscapersonas", "Plug": "Enchufe", "Laptop": "Portátil", "Computer": "Ordenador",
        "CD": "CD", "Television": "Televisor", "Magnifying glass": "Lupa", "Paper lantern": "Farolillo de papel",
        "Book": "Libro", "Line graph": "Gráfico de líneas", "Memo": "Nota", "Banknote": "Billete",
        "Mailbox": "Buzón de casa", "Postbox": "Buzón de correos", "Ballot box": "Urna",
        "Fountain pen": "Pluma estilográfica", "Calendar": "Calendario", "Map pin": "Alfiler",
        "Padlock": "Candado", "Saw": "Sierra", "Chain": "Cadena", "Bricks": "Ladrillos",
        "Petri dish": "Placa de Petri", "Pill": "Pastilla", "White cane": "Bastón blanco", "Sofa": "Sofá",
        "Toilet": "Váter", "Mousetrap": "Ratonera", "Razor": "Maquinilla de afeitar", "Toilet roll": "Papel higiénico",
        "Lotion": "Crema", "Suitcase": "Maleta", "Service bell": "Timbre de recepción",
        "Hourglass": "Reloj de arena", "Knife and fork": "Cubiertos", "Awareness ribbon": "Lazo solidario",
        "Medal": "Medalla", "Mahjong tile": "Ficha de mahjong", "Game controller": "Mando de videojuegos",
        "Slot machine": "Tragaperras", "Disco ball": "Bola de discoteca", "Nesting dolls": "Matrioska",
        "Ball of wool": "Ovillo de lana", "Syringe": "Jeringuilla", "Plaster": "Tirita",
        "Computer mouse": "Ratón", "Drawing pin": "Chincheta", "Shopping trolley": "Carrito de la compra",
        "Ticket": "Tique", "Evil eye charm": "Ojo turco", "Jigsaw piece": "Pieza de puzle",
        "Scales": "Balanza",
    },
    "places": {
        "Moai": "Moái", "Castle": "Castillo", "Ferris wheel": "Noria", "Carousel": "Tiovivo",
        "City skyline": "Rascacielos", "Post office": "Oficina de correos", "Building site": "Obra",
        "Wedding chapel": "Capilla de bodas", "Mount Fuji": "Monte Fuji",
    },
    "symbols": {
        "No entry": "Prohibido el paso", "No bicycles": "Prohibido bicicletas", "No pedestrians": "Prohibido peatones",
        "No mobile phones": "Prohibido el móvil", "Adults only": "Solo mayores de 18",
        "Wheelchair access": "Acceso en silla de ruedas", "Toilets": "Aseos", "Men's toilet": "Aseo de caballeros",
        "Women's toilet": "Aseo de señoras", "Baby changing": "Cambiador de bebés", "Litter bin": "Papelera",
        "Cash machine": "Cajero automático", "Christian cross": "Cruz cristiana", "Dharma wheel": "Rueda del dharma",
        "Yin and yang": "Yin y yang", "Play": "Reproducir", "Stop": "Detener", "Rewind": "Rebobinar",
        "Shuffle": "Aleatorio", "Recycling": "Reciclaje", "Trade mark": "Marca comercial", "Atom": "Átomo",
        "Medicine": "Medicina", "Fleur-de-lis": "Flor de lis", "Tick": "Visto bueno", "Cross": "Aspa",
        "Question mark": "Signo de interrogación", "Exclamation mark": "Signo de exclamación",
        "Female": "Femenino", "Male": "Masculino", "Dollar sign": "Signo del dólar",
    },
    "animal_class": {
        "Mammal": "Mamífero", "Bird": "Ave", "Reptile": "Reptil", "Amphibian": "Anfibio", "Fish": "Pez",
        "Insect": "Insecto", "Arachnid": "Arácnido", "Crustacean": "Crustáceo", "Mollusc": "Molusco",
    },
    "food_made": {
        "Potatoes": "Patatas", "Corn": "Maíz", "Cocoa beans": "Cacao", "Grapes": "Uvas", "Barley": "Cebada",
        "Milk": "Leche", "Wheat": "Trigo", "Chickpeas": "Garbanzos", "Coffee beans": "Café",
        "Tea leaves": "Hojas de té", "Yerba mate": "Yerba mate", "Rice": "Arroz", "Nectar": "Néctar",
    },
    "music_family": {"Woodwind": "Viento madera", "Brass": "Viento metal", "Strings": "Cuerda",
                     "Percussion": "Percusión"},
    "symbols_faith": {
        "Christianity": "Cristianismo", "Judaism": "Judaísmo", "Islam": "Islam", "Hinduism": "Hinduismo",
        "Buddhism": "Budismo", "Sikhism": "Sijismo", "Taoism": "Taoísmo",
    },
    "symbols_zodiac": {
        "Ram": "Carnero", "Bull": "Toro", "Twins": "Gemelos", "Crab": "Cangrejo", "Lion": "León",
        "Maiden": "Doncella", "Scales": "Balanza", "Scorpion": "Escorpión", "Archer": "Arquero", "Goat": "Cabra",
        "Water bearer": "Aguador", "Fish": "Peces",
    },
    "currency": {"Dollar": "Dólar", "Yen": "Yen", "Euro": "Euro", "Pound": "Libra"},
    "cards": {"Spades": "Picas", "Hearts": "Corazones", "Diamonds": "Diamantes", "Clubs": "Tréboles"},
}

NAMES_IN_TEXT = {
    "sports_team": {
        "football (soccer)": "el fútbol", "American football": "el fútbol americano", "rugby union": "el rugby a quince",
        "basketball": "el baloncesto", "volleyball": "el voleibol", "ice hockey": "el hockey sobre hielo",
        "field hockey": "el hockey sobre hierba", "water polo": "el waterpolo", "handball": "el balonmano",
    },
}

# Spanish names few young animals with a word of their own: where it has
# none the young is a "cría" (and a young bird a "pollo"), right for
# every row; "cachorro" is said of the young of many mammals.
TABLES = {
    "animal_young": """
## young
dog | Cachorro | un perro recién nacido | Perrito
cat | Gatito | un gato recién nacido | Cachorro
cow | Ternero | una vaca recién nacida | Becerro
horse | Potro | un caballo recién nacido | Potrillo
ewe | Cordero | una oveja recién nacida | Borrego
goat | Cabrito | una cabra recién nacida | Chivo
pig | Lechón | un cerdo recién nacido | Cochinillo, Cerdito
kangaroo | Cría | un canguro recién nacido | Cachorro
koala | Cría | un koala recién nacido | Cachorro
bear | Osezno | un oso recién nacido | Cachorro
lion | Cachorro | un león recién nacido |
tiger | Cachorro | un tigre recién nacido |
duck | Patito | un pato recién nacido | Pollo, Pollito
swan | Pollo | un cisne recién nacido | Pollito
goose | Ansarón | una oca recién nacida | Pollo, Pollito
owl | Pollo | un búho recién nacido | Pollito
eagle | Aguilucho | un águila recién nacida | Pollo, Pollito
turkey | Pavipollo | un pavo recién nacido | Pollo, Pollito
chicken | Pollito | la cría de la gallina | Pollo
frog | Renacuajo | la cría de la rana |
deer | Cervatillo | un ciervo recién nacido | Cervato
butterfly | Oruga | la cría de la mariposa | Larva
seal | Cachorro | una foca recién nacida |
whale | Ballenato | una ballena recién nacida |
elephant | Cría | un elefante recién nacido | Cachorro
giraffe | Cría | una jirafa recién nacida | Cachorro
hippopotamus | Cría | un hipopótamo recién nacido | Cachorro
llama | Cría | una llama recién nacida | Cachorro
zebra | Potro | una cebra recién nacida | Potrillo
donkey | Pollino | un burro recién nacido | Borrico
""",
}
GENERIC = {"animal_young": ["Cría"]}
