# Countries: who is asked about, under which name, and the facts a question
# must never contradict.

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

# Microstates squeezed between bigger neighbours. Beside the countries of a
# region they read as filler, so they are wrong options only where the answer
# is one of them, or, among flags, where the flag really looks alike.
MICROSTATES = {"AD", "LI", "MC", "SM", "VA"}

# Centres the map cannot give: states too small for its 1:50m land.
CENTRE_FIX = {"TV": [179.2, -8.5]}  # Funafuti

# One naming policy for every question: the short English name the United
# Nations uses today (Czechia, Eswatini, Türkiye, Cabo Verde, Côte d'Ivoire,
# Timor-Leste, Congo, State of Palestine, São Tomé and Príncipe, with their
# accents), in its everyday form where the UN short name carries a formal
# designation (Bolivia, Iran, Laos, Russia, Syria, Tanzania, Vietnam, South
# Korea, North Korea, United Kingdom, United States, Netherlands); the data
# set already follows it except for these.
NAME_RULE = (
    "Countries are named as the United Nations names them in English, in their everyday short form "
    "(Czechia, Türkiye, Côte d'Ivoire, the State of Palestine, São Tomé and Príncipe). Flags, capitals "
    "and shapes are those of the 193 UN member states and the two observer states."
)
NAME_FIX = {
    "CG": "Congo",
    "CI": "Côte d'Ivoire",
    "TL": "Timor-Leste",
    "PS": "State of Palestine",
    "ST": "São Tomé and Príncipe",
}

# Names that take "the" in running text ("the capital of the Bahamas").
NAME_WITH_THE = {"BS", "GM", "NL", "PH", "GB", "US", "AE", "MV", "MH", "SB", "KM", "SC", "CF", "DO", "CD", "CG",
                 "PS"}

# Capitals. One rule for all: the answer is the city the country's
# constitution or law names as its capital. Every other city that holds a
# capital's title or the seat of government is listed here after it; such a
# city is right, so it is never offered as a wrong option, and where the law
# names several capitals equally the question asks for "a capital".
CAPITAL_RULE = (
    "The answer is the city a country's constitution or law names as its capital. Where another city "
    "also holds a capital's title or the seat of government (La Paz, The Hague, Cotonou, Abidjan, "
    "Putrajaya, Dar es Salaam, Colombo, Cape Town and Bloemfontein, Lobamba, ...), it is never offered "
    "as a wrong answer; where the law names several capitals equally, the question asks for one of them."
)
CAPITALS = {
    "BO": ["Sucre", "La Paz"],                                 # constitutional; seat of government
    "ZA": ["Pretoria", "Cape Town", "Bloemfontein"],           # executive, legislative, judicial
    "SZ": ["Mbabane", "Lobamba"],                              # administrative; royal and legislative
    "LK": ["Sri Jayawardenepura Kotte", "Colombo"],            # legislative; executive and judicial
    "NL": ["Amsterdam", "The Hague"],                          # constitutional; seat of government
    "BJ": ["Porto-Novo", "Cotonou"],                           # official; seat of government
    "CI": ["Yamoussoukro", "Abidjan"],                         # official; seat of government
    "MY": ["Kuala Lumpur", "Putrajaya"],                       # official; administrative seat
    "TZ": ["Dodoma", "Dar es Salaam"],                         # official; former seat, most embassies
    "BI": ["Gitega", "Bujumbura"],                             # political; economic, former
    "ME": ["Podgorica", "Cetinje"],                            # capital; old royal capital in the constitution
    "CL": ["Santiago", "Valparaíso"],                          # capital; seat of Congress
    "US": ["Washington, D.C."],
    "MN": ["Ulaanbaatar"],
    "IS": ["Reykjavík"],
    "GD": ["Saint George's"],
    "LU": ["Luxembourg City"],
    "DJ": ["Djibouti City"],
}
# Several capitals with none first in law: the question asks for one of them.
CAPITALS_EQUAL = {"ZA", "SZ"}
# No capital question, and never a wrong capital: disputed capitals, and
# city-states whose capital is the country itself.
NO_CAPITAL_QUESTION = {"IL", "PS", "SG", "MC", "VA"}

CONTINENT_RULE = (
    "A continent is never offered as a wrong answer if any land of the country lies on it, overseas "
    "regions and territories included (the Canary Islands make Africa right for Spain, Greenland North "
    "America for Denmark); countries with land on four continents or more, or whose heartland spans two, "
    "are not asked."
)
# Continents as countries-list names them; RU is placed in Europe and TL in
# Asia as players group them.
CONTINENT_NAMES = {"AF": "Africa", "AS": "Asia", "EU": "Europe", "NA": "North America", "SA": "South America",
                   "OC": "Oceania"}
CONTINENT_FIX = {"RU": "EU", "TL": "AS"}
# States whose main territory lies on two continents, or that players place
# on either: no continent question.
NO_CONTINENT_QUESTION = {"RU", "TR", "KZ", "AZ", "GE", "AM", "CY", "EG", "TL", "ID", "PA"}
# Integral parts of a state on another continent than its own (its
# dependencies count too, through TERRITORIES). A continent that holds any
# land of a country is never offered as a wrong continent for it.
FAR_PARTS = {
    "ES": {"AF": "the Canary Islands, Ceuta and Melilla"},
    "PT": {"AF": "Madeira"},
    "FR": {"SA": "French Guiana", "NA": "Guadeloupe and Martinique", "AF": "Réunion and Mayotte"},
    "NL": {"NA": "Bonaire, Sint Eustatius and Saba", "SA": "Bonaire, on the South American shelf"},
    "US": {"OC": "Hawaii"},
    "CL": {"OC": "Easter Island"},
    "CO": {"NA": "San Andrés and Providencia"},
    "VE": {"NA": "the Federal Dependencies (Isla Aves)"},
    "YE": {"AF": "Socotra"},
    "TT": {"SA": "Trinidad, on the South American shelf"},
    "AU": {"AS": "Christmas Island and the Cocos Islands"},
}
# Dependencies and special areas, drawn by Natural Earth apart from their
# state: their land counts as the state's for continents and borders.
TERRITORIES = {
    "GB": "AI BM IO VG KY FK GI GG IM JE MS PN SH GS TC",
    "US": "AS GU MP PR VI UM",
    "FR": "BL MF NC PF PM WF TF GF GP MQ RE YT",
    "NL": "AW CW SX BQ",
    "DK": "GL FO",
    "NO": "SJ BV",
    "AU": "CX CC HM NF",
    "NZ": "CK NU TK",
    "FI": "AX",
    "CN": "HK MO",
}
# Land borders the 1:50m map is too coarse to show, and borders a country's
# own maps draw through land it claims (its players would count them): never
# a wrong option, never an answer.
EXTRA_BORDERS = [("GB", "ES", "Gibraltar"), ("CA", "DK", "Hans Island, Greenland"), ("ES", "MA", "Ceuta and Melilla"),
                 ("BW", "ZM", "Kazungula, about 150 m on the Zambezi"), ("IN", "AF", "India's claim to Gilgit-Baltistan")]
