# French. The format is described in languages.py.
#
# The geography topics are translated whole; the other topics' questions
# stay English, each question whole, until their tables are written here.
#
# Sources: country names from i18n-iso-countries (in sources.json). Where
# they differ from everyday French, and for capitals and the articles
# countries take, our table follows the French list of states and capitals
# recommended by the Commission d'enrichissement de la langue française
# (Journal officiel, "Liste des noms d'États et de capitales"), with the
# names in use since (Eswatini, Macédoine du Nord, Tchéquie).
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
}

QUESTIONS = {
    "Which country does this flag belong to?": "À quel pays appartient ce drapeau" + NBSP + "?",
    "What is the capital of {country}?": "Quelle est la capitale {of_country}" + NBSP + "?",
    "Which city is one of the capitals of {country}?": "Quelle ville est l'une des capitales {of_country}" + NBSP + "?",
    "Which country has this shape?": "Quel pays a cette forme" + NBSP + "?",
    "Which country borders {country}?": "Quel pays a une frontière commune avec {country}" + NBSP + "?",
    "On which continent is {country}?": "Sur quel continent se trouve {country}" + NBSP + "?",
}

VOWELS = "AEIOUYÉÈÊÎÏÔÂaeiouyéèêîïôâH"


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

EMOJI = {}
NAMES_IN_TEXT = {}
