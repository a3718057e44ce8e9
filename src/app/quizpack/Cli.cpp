/*
 * Turns the command line into one call of Validate or Pack and their result into an exit status.
 * Run picks the command from args[0] and hands the whole vector on, so both handlers read their
 * own arguments from index 1. Options for Pack are gathered and checked in a PackOptions first,
 * and a usage error returns before Pack is called.
 */
#include "app/quizpack/Cli.h"

#include <charconv>
#include <optional>

#include "app/quizpack/Pack.h"
#include "app/quizpack/Validate.h"
#include "engine/Log.h"

namespace quizpack {

namespace {

// A sheet of 8192 a side already takes 256 MB decoded.
constexpr int kLargestSheet = 8192;

// from_chars skips no blanks and takes no '+', and the end test refuses leftovers, so "12px", "
// 12", an empty text and a number too large for int all give nullopt. "-1" does parse; the range
// tests in RunPack turn it down.
std::optional<int> Number(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Usage(std::ostream& err, const std::string& why) {
  err << "quizpack: " << why << "\n" << UsageText();
  return kExitUsage;
}

int RunValidate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() > 2) return Usage(err, "validate takes at most one folder");
  // Without this test a mistyped option would be taken for the name of the folder.
  if (args.size() == 2 && args[1].starts_with("-")) return Usage(err, "unknown option " + args[1]);
  ValidateResult r = Validate(args.size() == 2 ? args[1] : "assets");
  for (const Finding& f : r.findings) out << f.Line() << "\n";
  for (const std::string& t : r.translations) out << "translation: " << t << "\n";
  out << r.Summary() << "\n";
  out.flush();
  return r.problems() == 0 ? kExitClean : kExitProblems;
}

int RunPack(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PackOptions o;
  bool havePictures = false;
  for (size_t i = 1; i < args.size(); ++i) {
    // A copy, as the "=value" part is cut off it below: "--padding=4" leaves "--padding" here and
    // "4" in inlineValue.
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    if (arg.starts_with("--")) {
      if (auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg.resize(eq);
      }
    }
    // Takes the text after '=' if there was one, otherwise the next argument, moving i past it so
    // that the loop does not read it again. The next argument is taken whatever it looks like, so
    // "--padding -1" reaches the range test.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (arg == "--out" || arg == "--name" || arg == "--mapping" || arg == "--max-size" || arg == "--padding") {
      auto v = value();
      if (!v || v->empty()) return Usage(err, arg + " needs a value");
      if (arg == "--out") {
        o.outDir = *v;
      } else if (arg == "--name") {
        if (!IsSheetName(*v)) return Usage(err, "--name takes letters, digits, '_' and '-' only");
        o.name = *v;
      } else if (arg == "--mapping") {
        o.mappingFile = *v;
      } else {
        // Only --max-size and --padding get here. Each range test looks at !n before *n and
        // returns on a bad number, so the assignment below has a value to read.
        auto n = Number(*v);
        if (arg == "--max-size" && (!n || *n < 1 || *n > kLargestSheet))
          return Usage(err, "--max-size takes a whole number from 1 to " + std::to_string(kLargestSheet));
        if (arg == "--padding" && (!n || *n < 0 || *n > 256))
          return Usage(err, "--padding takes a whole number from 0 to 256");
        (arg == "--max-size" ? o.maxSize : o.padding) = *n;
      }
    } else if (arg.starts_with("-")) {
      return Usage(err, "unknown option " + arg);
    } else if (!havePictures) {
      o.picturesDir = arg;
      havePictures = true;
    } else {
      return Usage(err, "pack takes one pictures folder");
    }
  }
  // Tested after the loop, so the folder and the options may come in any order.
  if (!havePictures) return Usage(err, "pack needs a pictures folder");
  if (o.outDir.empty()) return Usage(err, "pack needs --out DIR");
  if (o.name.empty()) return Usage(err, "pack needs --name PREFIX");

  PackResult r = Pack(o);
  for (const std::string& p : r.problems) err << "problem: " << engine::OneLine(p) << "\n";
  for (const std::string& w : r.warnings) err << "warning: " << engine::OneLine(w) << "\n";
  if (o.mappingFile.empty()) {
    for (const MappingEntry& e : r.entries) out << "  " << e.Line() << ",\n";
  }
  // Flushed before the summary goes to err, so that the lines keep this order when both streams
  // end in one terminal.
  out.flush();
  err << r.pictures << " pictures packed into " << r.sheets << " sheets, " << r.problems.size() << " problems";
  if (!o.mappingFile.empty() && !r.entries.empty() && r.problems.empty())
    err << "; " << r.entries.size() << " entries merged into " << o.mappingFile;
  err << "\n";
  err.flush();
  return r.problems.empty() ? kExitClean : kExitProblems;
}

}  // namespace

const char* UsageText() {
  return "usage:\n"
         "  quizpack validate [ASSETS_DIR]   check the bank, the mapping and the sheets (default: assets)\n"
         "  quizpack pack PICTURES_DIR --out DIR --name PREFIX [--max-size 2048] [--padding 2] [--mapping FILE]\n"
         "                                   pack the pictures into sheets PREFIX_1.png ... and print their\n"
         "                                   mapping entries, or merge them into FILE\n"
         "exit status: 0 clean, 1 problems found, 2 bad usage or the tool itself failed\n";
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "no command given");
  const std::string& command = args[0];
  // Help that was asked for goes to out with status 0; the same text after a mistake goes to err
  // with status 2.
  if (command == "--help" || command == "-h" || command == "help") {
    out << UsageText();
    return kExitClean;
  }
  if (command == "validate") return RunValidate(args, out, err);
  if (command == "pack") return RunPack(args, out, err);
  return Usage(err, "unknown command " + command);
}

}  // namespace quizpack
