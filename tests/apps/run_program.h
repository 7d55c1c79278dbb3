#pragma once
// Runs the built program with arguments, optionally from another folder and with an environment
// prefix, and gives its exit code, standard output and standard error.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvik::testing {

struct ProgramRun {
  int code = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `args` is passed to the shell as written: quote paths in it.
inline ProgramRun RunTarvik(const std::string& args, const std::string& cwd = "", const std::string& env = "") {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/tarvik_run_XXXXXX";
  const char* dir = ::mkdtemp(pattern);
  ProgramRun r;
  if (!dir) return r;
  const fs::path out = fs::path(dir) / "out", err = fs::path(dir) / "err";
  std::string cmd;
  if (!cwd.empty()) cmd += "cd '" + cwd + "' && ";
  cmd += env + " '" TARVIK_BINARY_DIR "/tarvik' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadWhole(out);
  r.err = ReadWhole(err);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace tarvik::testing
