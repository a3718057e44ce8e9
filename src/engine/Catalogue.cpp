/*
 * Turns the bytes of a compiled catalogue into two maps, one of plain texts and one of plural
 * forms, plus a small expression tree that picks a form for a number. FromMo checks the layout,
 * then walks the entries; the one with an empty id goes to ReadHeader, which has RuleParser fill
 * m_rule. Later, FindPlural asks PluralIndex for a form, and PluralIndex runs Eval over that tree.
 * Parsing and evaluation share one convention: the root is the last node in the vector.
 */
#include "engine/Catalogue.h"

#include <cstring>

namespace engine {

// One step of the plural rule, a C expression in n ("n != 1",
// "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2").
struct Catalogue::Node {
  enum Op { Num, N, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, If } op = Num;
  unsigned long value = 0;
  // Operands are indexes into the same vector, which stay right when it grows and moves its nodes;
  // -1 means no operand.
  int a = -1, b = -1, c = -1;
};

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr int kMaxDepth = 40;
constexpr size_t kMaxNodes = 400;

// Recursive descent with one method for each level of precedence, from Cond, the loosest, down to
// Unary. Each returns the index of the node it built, or -1 on failure, and Add passes a failed
// operand on as -1. Operands are appended before their operator, and this is what leaves the root
// last.
class RuleParser {
 public:
  RuleParser(std::string_view text, std::vector<Catalogue::Node>& out) : m_s(text), m_out(out) {}

  bool Parse() {
    int root = Cond(0);
    Skip();
    // Text left over after a complete expression is an error too, so "n 1" is refused.
    return root >= 0 && m_p == m_s.size();
  }

 private:
  using Node = Catalogue::Node;
  std::string_view m_s;
  size_t m_p = 0;
  std::vector<Node>& m_out;

  void Skip() {
    while (m_p < m_s.size() && (m_s[m_p] == ' ' || m_s[m_p] == '\t' || m_s[m_p] == '\n')) ++m_p;
  }
  bool Eat(std::string_view tok) {
    Skip();
    if (m_s.substr(m_p, tok.size()) != tok) return false;
    // "<" must not swallow the start of "<=", nor "!" of "!=".
    if (tok.size() == 1 && m_p + 1 < m_s.size() && m_s[m_p + 1] == '=' && std::strchr("<>!=", tok[0])) return false;
    m_p += tok.size();
    return true;
  }
  int Add(Node::Op op, int a, int b = -1, int c = -1) {
    if (a < 0 || (op != Node::Not && b < 0) || (op == Node::If && c < 0)) return -1;
    if (m_out.size() >= kMaxNodes) return -1;  // evaluation recurses down the tree
    m_out.push_back({op, 0, a, b, c});
    return static_cast<int>(m_out.size()) - 1;
  }

  int Cond(int depth) {
    // Bounds the parser's own recursion. A parenthesis costs two levels, one here and one in
    // Unary, so nineteen may nest and the twentieth fails.
    if (depth > kMaxDepth) return -1;
    int test = Or(depth + 1);
    if (test < 0 || !Eat("?")) return test;
    int yes = Cond(depth + 1);
    if (!Eat(":")) return -1;
    // Recursing for the last branch groups chained conditionals to the right, as C does: a ? 0 : b
    // ? 1 : 2 reads as a ? 0 : (b ? 1 : 2).
    int no = Cond(depth + 1);
    return Add(Node::If, test, yes, no);
  }
  int Or(int d) {
    int l = And(d);
    while (l >= 0 && Eat("||")) l = Add(Node::Or, l, And(d));
    return l;
  }
  int And(int d) {
    int l = Equality(d);
    while (l >= 0 && Eat("&&")) l = Add(Node::And, l, Equality(d));
    return l;
  }
  int Equality(int d) {
    int l = Relation(d);
    while (l >= 0) {
      if (Eat("=="))
        l = Add(Node::Eq, l, Relation(d));
      else if (Eat("!="))
        l = Add(Node::Ne, l, Relation(d));
      else
        break;
    }
    return l;
  }
  int Relation(int d) {
    int l = Sum(d);
    while (l >= 0) {
      if (Eat("<="))
        l = Add(Node::Le, l, Sum(d));
      else if (Eat(">="))
        l = Add(Node::Ge, l, Sum(d));
      else if (Eat("<"))
        l = Add(Node::Lt, l, Sum(d));
      else if (Eat(">"))
        l = Add(Node::Gt, l, Sum(d));
      else
        break;
    }
    return l;
  }
  int Sum(int d) {
    int l = Product(d);
    // Looping with the result so far as the left operand groups to the left: n - 2 - 1 becomes (n
    // - 2) - 1. The other binary levels work the same way.
    while (l >= 0) {
      if (Eat("+"))
        l = Add(Node::Add, l, Product(d));
      else if (Eat("-"))
        l = Add(Node::Sub, l, Product(d));
      else
        break;
    }
    return l;
  }
  int Product(int d) {
    int l = Unary(d);
    while (l >= 0) {
      if (Eat("*"))
        l = Add(Node::Mul, l, Unary(d));
      else if (Eat("/"))
        l = Add(Node::Div, l, Unary(d));
      else if (Eat("%"))
        l = Add(Node::Mod, l, Unary(d));
      else
        break;
    }
    return l;
  }
  int Unary(int d) {
    if (d > kMaxDepth) return -1;
    if (Eat("!")) return Add(Node::Not, Unary(d + 1));
    Skip();
    if (m_p < m_s.size() && m_s[m_p] == 'n') {
      ++m_p;
      m_out.push_back({Node::N});
      return static_cast<int>(m_out.size()) - 1;
    }
    if (m_p < m_s.size() && m_s[m_p] >= '0' && m_s[m_p] <= '9') {
      unsigned long v = 0;
      // Stops once the value reaches 1000000000. Digits still unread then match no operator, so
      // the whole rule is refused.
      while (m_p < m_s.size() && m_s[m_p] >= '0' && m_s[m_p] <= '9' && v < 1000000000UL)
        v = v * 10 + static_cast<unsigned long>(m_s[m_p++] - '0');
      m_out.push_back({Node::Num, v});
      return static_cast<int>(m_out.size()) - 1;
    }
    if (!Eat("(")) return -1;
    int inner = Cond(d + 1);
    return Eat(")") ? inner : -1;
  }
};

// Walks the tree from node i in unsigned arithmetic: comparisons give 0 or 1, and 1 - 2 wraps to a
// huge value, which PluralIndex turns into form 0 if it is the result. A and B are lambdas so that
// an operand is evaluated only when its operator asks, which keeps && and || short-circuiting and
// runs just one branch of a conditional.
unsigned long Eval(const std::vector<Catalogue::Node>& rule, int i, unsigned long n) {
  using Node = Catalogue::Node;
  const Node& e = rule[static_cast<size_t>(i)];
  auto A = [&] { return Eval(rule, e.a, n); };
  auto B = [&] { return Eval(rule, e.b, n); };
  switch (e.op) {
    case Node::Num: return e.value;
    case Node::N: return n;
    case Node::Not: return !A();
    case Node::Mul: return A() * B();
    case Node::Div: {
      unsigned long d = B();
      // A rule such as "n % (n - 1)" divides by zero at n = 1; the answer is then 0 instead of a
      // crash. Mod does the same.
      return d ? A() / d : 0;
    }
    case Node::Mod: {
      unsigned long d = B();
      return d ? A() % d : 0;
    }
    case Node::Add: return A() + B();
    case Node::Sub: return A() - B();
    case Node::Lt: return A() < B();
    case Node::Gt: return A() > B();
    case Node::Le: return A() <= B();
    case Node::Ge: return A() >= B();
    case Node::Eq: return A() == B();
    case Node::Ne: return A() != B();
    case Node::And: return A() && B();
    case Node::Or: return A() || B();
    case Node::If: return A() ? B() : Eval(rule, e.c, n);
  }
  return 0;
}

// The value of "Name: value" in a .mo header, or empty.
std::string HeaderField(const std::string& header, std::string_view name) {
  size_t at = 0;
  while (at < header.size()) {
    size_t end = header.find('\n', at);
    if (end == std::string::npos) end = header.size();
    std::string_view line(header.data() + at, end - at);
    // The colon must follow the name directly, so "Language" does not match a "Language-Team:"
    // line. The size test comes first because it keeps the index of the colon inside the line.
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
      line.remove_prefix(name.size() + 1);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      return std::string(line);
    }
    at = end + 1;
  }
  return {};
}

}  // namespace

// Defined here because the vector of Node needs the complete type, which the header only declares.
Catalogue::Catalogue() = default;
Catalogue::~Catalogue() = default;

bool Catalogue::ReadHeader(const std::string& header, std::string& error) {
  m_language = HeaderField(header, "Language");
  std::string forms = HeaderField(header, "Plural-Forms");
  if (forms.empty()) {
    // Germanic default, as gettext itself assumes.
    RuleParser(std::string_view("n != 1"), m_rule).Parse();
    return true;
  }
  size_t np = forms.find("nplurals=");
  // The search starts past "nplurals=" (9 characters), so the rule has to follow the count.
  size_t pl = forms.find("plural=", np == std::string::npos ? 0 : np + 9);
  if (np == std::string::npos || pl == std::string::npos) {
    error = "its Plural-Forms has no nplurals or plural";
    return false;
  }
  // Text without digits reads as 0, which the range test below refuses.
  m_pluralCount = static_cast<size_t>(std::strtoul(forms.c_str() + np + 9, nullptr, 10));
  if (m_pluralCount < 1 || m_pluralCount > 6) {
    error = "its nplurals is out of range";
    return false;
  }
  std::string_view rule(forms);
  rule.remove_prefix(pl + 7);
  // Cuts at the last semicolon: "nplurals=2; plural=n != 1;" leaves "n != 1". A missing semicolon
  // is accepted.
  if (size_t semi = rule.rfind(';'); semi != std::string_view::npos) rule = rule.substr(0, semi);
  m_rule.clear();
  if (!RuleParser(rule, m_rule).Parse()) {
    error = "its plural rule cannot be read: " + std::string(rule);
    return false;
  }
  return true;
}

std::unique_ptr<Catalogue> Catalogue::FromMo(std::string_view bytes, std::string& error) {
  // Copies the word out because an offset in the file need not be aligned for a direct read.
  auto word = [&](size_t at, bool swap) -> uint32_t {
    uint32_t w;
    std::memcpy(&w, bytes.data() + at, 4);
    return swap ? __builtin_bswap32(w) : w;
  };
  if (bytes.size() < 28) {
    error = "it is too short for a catalogue";
    return nullptr;
  }
  // The magic number shows the byte order: if it matches only after swapping, every later word is
  // swapped as well.
  const bool swap = word(0, false) != kMagic;
  if (swap && word(0, true) != kMagic) {
    error = "it is not a compiled catalogue (.mo)";
    return nullptr;
  }
  if (word(4, swap) >> 16 > 1) {
    error = "its format revision is unknown";
    return nullptr;
  }
  // Widened to 64 bits so that count * 8 and the sums below cannot wrap past the bounds checks.
  const uint64_t count = word(8, swap), originals = word(12, swap), translations = word(16, swap);
  if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
    error = "its string tables lie outside the file";
    return nullptr;
  }
  // A table entry is 8 bytes, the length and then the offset. In a 100-byte file, offset 90 with
  // length 9 fits, but length 10 leaves no room for the closing byte.
  auto text = [&](uint64_t table, uint64_t i, std::string_view& out) {
    const uint64_t len = word(static_cast<size_t>(table + i * 8), swap);
    const uint64_t off = word(static_cast<size_t>(table + i * 8 + 4), swap);
    if (off + len >= bytes.size()) return false;  // each string ends in a NUL inside the file
    out = bytes.substr(static_cast<size_t>(off), static_cast<size_t>(len));
    return true;
  };
  auto cat = std::unique_ptr<Catalogue>(new Catalogue());
  bool headerRead = false;
  for (uint64_t i = 0; i < count; ++i) {
    std::string_view id, str;
    if (!text(originals, i, id) || !text(translations, i, str)) {
      error = "entry " + std::to_string(i) + " lies outside the file";
      return nullptr;
    }
    if (id.empty()) {
      if (!cat->ReadHeader(std::string(str), error)) return nullptr;
      headerRead = true;
      continue;
    }
    if (str.empty()) continue;
    // A NUL inside the id marks a plural entry; only the singular before it becomes the key.
    if (size_t nul = id.find('\0'); nul != std::string_view::npos) {
      std::vector<std::string> forms;
      size_t at = 0;
      // With <=, an empty last form is kept, so positions still match the rule's results.
      // "uno\0dos" gives "uno" and "dos", then at is 8, past the size of 7.
      while (at <= str.size()) {
        size_t end = str.find('\0', at);
        if (end == std::string_view::npos) end = str.size();
        forms.emplace_back(str.substr(at, end - at));
        at = end + 1;
      }
      cat->m_plurals[std::string(id.substr(0, nul))] = std::move(forms);
    } else {
      cat->m_texts[std::string(id)] = std::string(str);
    }
  }
  // An empty header cannot fail; this call just installs the default rule.
  if (!headerRead) cat->ReadHeader("", error);
  return cat;
}

// The pointer leads into the catalogue's own map, so it must not outlive the catalogue.
const std::string* Catalogue::Find(std::string_view source) const {
  auto it = m_texts.find(std::string(source));
  return it == m_texts.end() ? nullptr : &it->second;
}

size_t Catalogue::PluralIndex(long n) const {
  if (m_rule.empty()) return n == 1 ? 0 : 1;
  // Takes the magnitude without negating the lowest long, which would overflow: -5 becomes 4, then
  // 5.
  const unsigned long u = n < 0 ? static_cast<unsigned long>(-(n + 1)) + 1 : static_cast<unsigned long>(n);
  unsigned long i = Eval(m_rule, static_cast<int>(m_rule.size()) - 1, u);
  return i < m_pluralCount ? static_cast<size_t>(i) : 0;
}

const std::string* Catalogue::FindPlural(std::string_view singular, long n) const {
  auto it = m_plurals.find(std::string(singular));
  if (it == m_plurals.end()) return nullptr;
  size_t i = PluralIndex(n);
  // An entry may hold fewer forms than the header promises, so the index is checked against the
  // entry itself.
  if (i >= it->second.size() || it->second[i].empty()) return nullptr;
  return &it->second[i];
}

}  // namespace engine
