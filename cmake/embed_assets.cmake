# Writes a C++ source holding every file under ROOT as bytes, keyed by its path relative to ROOT,
# so that the program finds its layout collections without any file beside it.
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*)
list(SORT files)
set(body "")
set(table "")
set(i 0)
foreach(f ${files})
  file(READ ${ROOT}/${f} hex HEX)
  string(LENGTH "${hex}" n)
  math(EXPR size "${n} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kAsset${i}[] = {${bytes}0};\n")
  string(APPEND table "    {\"${f}\", std::string_view(reinterpret_cast<const char*>(kAsset${i}), ${size})},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from assets/ by cmake/embed_assets.cmake; do not edit.\n"
  "#include \"headless/base/embedded_assets.h\"\n\nnamespace tarvik::headless {\nnamespace {\n${body}"
  "const EmbeddedAsset kAssets[] = {\n${table}    {\"\", std::string_view()}};\n}  // namespace\n\n"
  "std::span<const EmbeddedAsset> EmbeddedAssets() { return {kAssets, std::size(kAssets) - 1}; }\n\n"
  "}  // namespace tarvik::headless\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
