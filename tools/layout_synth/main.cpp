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
#include "traffic/layout_format.h"
#include "traffic/layout_library.h"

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
  std::string check;
  std::string from;
  app.add_option("--from", from, "go on searching from this layout file (its cells that no fact pins)");
  app.add_option("--check", check, "hold this layout file against the facts of --layout instead of writing one");
  CLI11_PARSE(app, argc, argv);

  const FactBook book = LoadFactBook(facts);
  for (const std::string& e : book.errors) std::cerr << "unreadable fact: " << e << '\n';
  if (!book.summaries.contains(name)) {
    std::cerr << "no described layout named " << name << '\n';
    return 2;
  }
  // The layout files as they are now, read like the game reads its embedded ones.
  std::vector<std::string> texts;
  std::vector<std::string> names;
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(layouts, ec)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    texts.push_back(text.str());
    names.push_back(entry.path().stem().string());
    paths.push_back(entry.path().string());
  }
  if (!check.empty()) {
    // The file to check stands in for the layout's own file.
    std::ifstream in(check);
    std::stringstream text;
    text << in.rdbuf();
    const auto own = std::find(names.begin(), names.end(), name);
    if (own != names.end()) {
      const auto i = static_cast<std::size_t>(own - names.begin());
      texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
      names.erase(own);
      paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
    }
    texts.push_back(text.str());
    names.push_back(name);
    paths.push_back(check);
  }
  std::vector<tarvik::EmbeddedLayoutFile> files;
  for (std::size_t i = 0; i < texts.size(); ++i) files.push_back({names[i], paths[i], texts[i]});
  const tarvik::LayoutLibrary library = tarvik::LoadLayoutLibrary(files);
  std::map<std::string, CheckLayout> known;
  for (const auto& [key, layout] : library.layouts) known[key] = ToCheckLayout(*layout);
  const auto lookup = [&](const std::string& other) -> const CheckLayout* {
    const auto it = known.find(other);
    return it == known.end() ? nullptr : &it->second;
  };
  if (!check.empty()) {
    const auto it = known.find(name);
    if (it == known.end()) {
      std::cerr << "cannot read " << check << " as " << name << '\n';
      return 2;
    }
    const std::vector<Finding> failing = ExactChecks(book, it->second, lookup);
    std::cerr << name << ": " << failing.size() << " checks fail\n";
    for (const Finding& f : failing) std::cerr << "  " << f.fact << ": expected " << f.expected << ", actual " << f.actual << '\n';
    return failing.empty() ? 0 : 1;
  }
  if (!from.empty()) {
    std::ifstream in(from);
    std::stringstream text;
    text << in.rdbuf();
    const std::string startText = text.str();
    const std::vector<tarvik::EmbeddedLayoutFile> startFiles{{name, from, startText}};
    const tarvik::LayoutLibrary start = tarvik::LoadLayoutLibrary(startFiles);
    const auto it = start.layouts.find(name);
    if (it == start.layouts.end()) {
      std::cerr << "cannot read " << from << " as " << name << '\n';
      return 2;
    }
    known["(start)"] = ToCheckLayout(*it->second);
    known["(start)"].name = name;
    options.start = &known["(start)"];
  }
  const SynthResult result = Synthesize(book, name, options, lookup);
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
    if (!(file << text)) {
      std::cerr << "cannot write " << out << '\n';
      return 2;
    }
  }
  std::cerr << name << ": " << result.steps << " search steps; " << result.failing.size() << " checks still fail\n";
  for (const Finding& f : result.failing) {
    std::cerr << "  " << f.fact << ": expected " << f.expected << ", actual " << f.actual << '\n';
  }
  return result.failing.empty() ? 0 : 1;
}
