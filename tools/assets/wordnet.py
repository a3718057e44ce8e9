"""More general words, from Debian's WordNet database (package wordnet-base):
the generator keeps such a word from being a wrong option ("Fish" for a
shark), as `quizpack validate` checks.
"""
import os

WORDNET = "/usr/share/wordnet"
HYPERNYMS = ("@", "@i")


class WordNet:
    def __init__(self, folder=WORDNET, words=None, more_general=None):
        """words: answer -> the WordNet noun it means; more_general: answer ->
        words that are more general for it where WordNet does not say so."""
        self.index = {}
        with open(os.path.join(folder, "index.noun"), encoding="latin-1") as f:
            for line in f:
                if line.startswith(" "):
                    continue
                p = line.split()
                n_ptr = int(p[3])
                self.index[p[0]] = [int(o) for o in p[4 + n_ptr + 2:]]
        self.exc = {}
        with open(os.path.join(folder, "noun.exc"), encoding="latin-1") as f:
            for line in f:
                p = line.split()
                if len(p) >= 2:
                    self.exc.setdefault(p[0], p[1])
        self.data = open(os.path.join(folder, "data.noun"), "rb")
        self.words = {k.lower(): v for k, v in (words or {}).items()}
        self.more = {k.lower(): {w.lower() for w in v} for k, v in (more_general or {}).items()}
        self.cache = {}

    def synset(self, offset):
        self.data.seek(offset)
        p = self.data.readline().decode("latin-1").split()
        n = int(p[3], 16)
        lemmas = [p[4 + 2 * i].lower() for i in range(n)]
        at = 4 + 2 * n
        ptrs = [int(p[at + 1 + 4 * i + 1]) for i in range(int(p[at])) if p[at + 1 + 4 * i] in HYPERNYMS]
        return lemmas, ptrs

    def lemma(self, text, head=False):
        """The WordNet noun for an answer, or None; with head, the last word
        stands for a phrase WordNet lacks (a convenience store is a store)."""
        t = text.strip().lower()
        t = self.words.get(t, t).replace(" ", "_")
        for cand in (t, self.exc.get(t), t[:-1] if t.endswith("s") else None, t[:-2] if t.endswith("es") else None):
            if cand and cand in self.index:
                return cand
        if head and "_" in t:
            return self.lemma(t.rsplit("_", 1)[1])
        return None

    def general(self, text):
        """Every word more general than the answer."""
        key = text.strip().lower()
        if key in self.cache:
            return self.cache[key]
        out = set(self.more.get(key, ()))
        lem = self.lemma(text, head=True)
        if lem:
            if lem != self.lemma(text):
                out.add(lem)  # the head word stands for the phrase
            todo = [p for o in self.index[lem] for p in self.synset(o)[1]]
            seen = set()
            while todo:
                o = todo.pop()
                if o in seen:
                    continue
                seen.add(o)
                lemmas, ptrs = self.synset(o)
                out.update(lemmas)
                todo.extend(ptrs)
        out = {w.replace("_", " ") for w in out}
        self.cache[key] = out
        return out

    def more_general(self, wrong, answer):
        """True when `wrong` names something more general than `answer`."""
        w = self.lemma(wrong)
        names = {wrong.strip().lower()} | ({w.replace("_", " ")} if w else set())
        return bool(names & self.general(answer))
