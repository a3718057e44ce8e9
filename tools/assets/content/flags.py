# Flags. Wrong options are flags of the same topic with similar colours and
# layout (measured on the rendered flags), never true look-alikes: the groups
# below, and any two flags whose rendered pictures nearly match.

# Flags that look alike must never be offered together. Territories are listed too
# so the table stays right if they are ever added.
FLAG_LOOKALIKES = [
    "us um lr my", "au nz hm tv fj", "gb sh", "nl bq lu py", "fr mf pm re yt gf gp mq bl nc wf pf",
    "no sj bv", "id mc pl sg", "eg iq sy ye", "ro td ad md", "ie ci it", "ve ec co",
    "sn ml gn cm", "cd cg", "se fi", "sk si ru rs hr", "ne in", "qa bh", "kw ae jo ps sd eh",
    "ht li", "at lv", "hn ni sv gt ar", "ar uy", "bo gh et lt", "de be", "dk ch no is",
    "tr tn", "mx it", "hu it", "bd jp pw", "cn vn", "cz ph", "gw ml", "sd ly",
    "ga rw", "ye iq", "ee bw", "kp kr", "so vn", "ir tj", "bs jm",
    "nz ck nu", "tt vc", "pk dz mv", "sa pk", "mr pk", "ke ss",
    "eg iq sy ye sd", "sl ga", "ci ne", "tn ma", "bg hu", "al me", "th cr", "mm lt", "pe ca", "fm so",
    "gw gh", "ru nl", "sn td", "cl cu", "cu pr",
]
