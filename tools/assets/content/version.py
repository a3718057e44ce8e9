# Raise whenever the bank changes: installed games then drop a saved game
# of the old bank (changes from several issues that land together share one raise).
BANK_VERSION = 3
