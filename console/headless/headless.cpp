// Headless backend: scripted keys and recorded output for tests.
#include "console/headless/headless.h"

#include <cstdio>

namespace console {

void HeadlessBackend::present(const ScreenModel&) {
  ++presents;
}

Key HeadlessBackend::waitKey(const ScreenModel& model) {
  ++waits;
  if (onWait) onWait(model);
  if (keys.empty()) throw ScriptEnded{};
  Key k = keys.front();
  keys.pop_front();
  return k;
}

void HeadlessBackend::flushKeys() {
  if (typeAhead) keys.clear();
}

void HeadlessBackend::startProgram(const std::string& name) {
  started.push_back(name);
  throw ProgramStarted{name};
}

void pushText(HeadlessBackend& b, std::string_view text) {
  for (char c : text) b.keys.push_back(Key{false, static_cast<uint8_t>(c)});
}

void pushKey(HeadlessBackend& b, Key k) {
  b.keys.push_back(k);
}

namespace {
std::unique_ptr<HeadlessBackend> makeBackend(HeadlessBackend*& out) {
  auto b = std::make_unique<HeadlessBackend>();
  out = b.get();
  return b;
}
}  // namespace

HeadlessConsole::HeadlessConsole() : backend(nullptr), con(makeBackend(backend)) {}

std::string dumpPage(const ScreenModel& model, int page) {
  std::string out;
  const Page& p = model.pages[page];
  for (const auto& row : p) {
    for (const Cell& c : row)
      out.push_back(c.ch >= 32 && c.ch < 127 ? static_cast<char>(c.ch) : '?');
    out.push_back('\n');
  }
  char hex[3];
  for (const auto& row : p) {
    for (const Cell& c : row) {
      std::snprintf(hex, sizeof hex, "%02x", c.attr);
      out += hex;
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace console
