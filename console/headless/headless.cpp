// Headless backend: scripted keys and recorded output for tests.
#include "console/headless/headless.h"

#include <cstdio>

namespace console {

void HeadlessBackend::present(const ScreenModel&) {
  ++presents;
}

Key HeadlessBackend::waitKey(const ScreenModel& model) {
  for (;;) {
    const Input in = waitInput(model);
    if (!in.click) return in.key;
  }
}

Input HeadlessBackend::waitInput(const ScreenModel& model) {
  ++waits;
  if (onWait) onWait(model);
  if (keys.empty()) throw ScriptEnded{};
  Key k = keys.front();
  keys.pop_front();
  if (k == kClickInScript && !clicks.empty()) {
    const Click c = clicks.front();
    clicks.pop_front();
    return Input{{}, c};
  }
  return Input{k, {}};
}

void HeadlessBackend::flushKeys() {
  if (typeAhead) {
    keys.clear();
    clicks.clear();
  }
}

bool HeadlessBackend::printBytes(std::string_view bytes) {
  if (printerFault && printerFault->atStart && !printing_)
    throw SystemError(printerFault->message, {}, printerFault->hint);
  printing_ = true;
  printed.append(bytes);
  if (printerHoldsUp && keyWaiting()) {
    keys.pop_front();
    return false;
  }
  return true;
}

bool HeadlessBackend::closePrinter() {
  endJob();
  ++printJobs;
  return true;
}

bool HeadlessBackend::stopPrinter() {
  endJob();
  ++printStops;
  return true;
}

void HeadlessBackend::endJob() {
  const bool started = printing_;
  printing_ = false;
  if (started && printerFault && !printerFault->atStart)
    throw SystemError(printerFault->message, {}, printerFault->hint);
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

void pushClick(HeadlessBackend& b, Click c) {
  b.keys.push_back(HeadlessBackend::kClickInScript);
  b.clicks.push_back(c);
}

void pushClick(HeadlessBackend& b, int row, int col) {
  pushClick(b, Click{Button::kLeft, row, col, -1});
}

void pushLegendClick(HeadlessBackend& b, int line) {
  pushClick(b, Click{Button::kLeft, 0, 0, line});
}

void pushWheel(HeadlessBackend& b, bool down, int row, int col) {
  pushClick(b, Click{down ? Button::kWheelDown : Button::kWheelUp, row, col, -1});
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
