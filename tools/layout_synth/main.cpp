// layout_synth: writes a traffic layout that meets the stated facts of a described layout, for people
// to review. Run by hand; the build never runs it.
//
//   layout_synth --layout data_level1index4 --seed 7 --out content/traffic_data/data_level1index4.txt

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "layout_check/layout_facts.h"
#include "layout_check/layout_source.h"
#include "layout_check/layout_synth.h"
#include "layout_check/layout_writer.h"
#include "traffic/layouts/layout_format.h"
#include "traffic/layouts/layout_library.h"

// Loads the facts and the layout files, then either only checks one layout or runs the search and
// writes its result. After the options are parsed, the exit status is 0 when no check fails, 1
// when some do, and 2 when the name, a needed layout or the output file cannot be used.
int main(int argc, char** argv) {
  using namespace tarvik::layout_check;
  CLI::App app{"layout_synth: writes a traffic layout from its stated facts."};
  std::string facts = "tests/traffic_layouts/facts";
  std::string layouts = "content/traffic_data";
  std::string name;
  std::string out;
  SynthOptions options;
  app.add_option("--facts", facts, "folder of the fact files")->capture_default_str();
  app.add_option("--layouts", layouts, "folder of the layout files that twins copy rows from")->capture_default_str();
  app.add_option("--layout", name, "the described layout to write")->required();
  app.add_option("--seed", options.seed, "seed of the search")->capture_default_str();
  app.add_option("--steps", options.maxSteps, "local-search moves at most")->capture_default_str();
  app.add_option("--out", out, "layout file to write (standard output when not given)");
  std::string from;
  bool check = false;
  app.add_option("--from", from, "search on from this layout of the layouts folder instead of a fresh draft");
  app.add_flag("--check", check, "only list the checks that the layout of the layouts folder fails");
  // The macro itself returns from main on a bad option or on --help, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);

  const FactBook book = LoadFactBook(facts);
  // Unreadable facts are reported but do not stop the run; it goes on with what the book holds.
  for (const std::string& e : book.errors) std::cerr << "unreadable fact: " << e << '\n';
  if (!book.summaries.contains(name)) {
    std::cerr << "no described layout named " << name << '\n';
    return 2;
  }
  // The layout files as they are now, read like the game reads its embedded ones.
  const std::map<std::string, CheckLayout> known = ReadLayoutFolder(layouts);
  // Hands out pointers into `known`, which is const and lives until main ends, so they stay valid
  // through the search. A name without a file gives null.
  const auto lookup = [&](const std::string& other) -> const CheckLayout* {
    const auto it = known.find(other);
    return it == known.end() ? nullptr : &it->second;
  };
  if (check || !from.empty()) {
    // --check wins over --from: with both given, the layout `name` is checked and `from` is
    // ignored.
    const CheckLayout* layout = lookup(check ? name : from);
    if (layout == nullptr) {
      std::cerr << "no layout file for " << (check ? name : from) << " in " << layouts << '\n';
      return 2;
    }
    if (check) {
      const std::vector<Finding> failing = ExactChecks(book, *layout, lookup);
      std::cerr << name << ": " << failing.size() << " checks fail\n";
      for (const Finding& f : failing) std::cerr << "  " << f.fact << ": expected " << f.expected << ", actual " << f.actual << '\n';
      return failing.empty() ? 0 : 1;
    }
    options.start = layout;
  }
  const SynthResult result = Synthesize(book, name, options, lookup);
  // A result without rows is not written, so a file already at the --out path stays as it was.
  if (result.layout.rows.empty()) {
    for (const Finding& f : result.failing) std::cerr << f.layout << ": " << f.fact << ": " << f.expected << '\n';
    return 2;
  }
  const std::string header = "# " + name + ": written by layout_synth from its facts (seed " +
                             std::to_string(options.seed) + ").\n";
  const std::string text = header + tarvik::FormatLayout(FromCheckLayout(result.layout));
  if (out.empty()) {
    std::cout << text;
  } else {
    std::ofstream file(out);
    // A file that could not be opened fails this write too, so one test covers both cases.
    if (!(file << text)) {
      std::cerr << "cannot write " << out << '\n';
      return 2;
    }
  }
  // Reports go to standard error, which keeps standard output to the layout text alone when it is
  // piped.
  std::cerr << name << ": " << result.steps << " search steps; " << result.failing.size() << " checks still fail\n";
  for (const Finding& f : result.failing) {
    std::cerr << "  " << f.fact << ": expected " << f.expected << ", actual " << f.actual << '\n';
  }
  // By now the layout has been written even if checks still fail; status 1 tells a script so.
  return result.failing.empty() ? 0 : 1;
}
