// The screen model's operations and the print rule; services pass to the backend.
#include "console/console.h"

#include <exception>
#include <utility>

namespace console {

Console::Console(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
  for (auto& page : model_.pages)
    for (auto& row : page) row.fill(Cell{' ', makeAttr(7, 0)});
}

void Console::setPages(int active, int visual) {
  if (active >= 0 && active < kPages) model_.activePage = active;
  if (visual >= 0 && visual < kPages) model_.visualPage = visual;
}

void Console::color(int fg, int bg) {
  model_.fg = fg & 31;
  model_.bg = bg & 7;
}

void Console::setBorder(int colour) {
  model_.border = colour & 15;
}

void Console::cls() {
  const Cell blank{' ', makeAttr(model_.fg, model_.bg)};
  for (auto& row : written()) row.fill(blank);
  model_.row = 1;
  model_.col = 1;
}

void Console::locate(int row, int col) {
  if (row >= 1 && row <= kRows) model_.row = row;
  if (col >= 1 && col <= kCols) model_.col = col;
}

void Console::scrollUp() {
  Page& p = written();
  for (int r = 0; r + 1 < kRows; ++r) p[r] = p[r + 1];
  p[kRows - 1].fill(Cell{' ', makeAttr(model_.fg, model_.bg)});
}

void Console::newline() {
  if (model_.row >= kRows) {
    scrollUp();
    model_.row = kRows;
  } else {
    ++model_.row;
  }
  model_.col = 1;
}

void Console::print(std::string_view text) {
  if (text.empty()) return;
  const int room = kCols - model_.col + 1;
  if (model_.col > 1 && static_cast<int>(text.size()) > room) newline();
  const uint8_t attr = makeAttr(model_.fg, model_.bg);
  for (char c : text) {
    if (model_.col > kCols) newline();
    written()[model_.row - 1][model_.col - 1] = Cell{static_cast<uint8_t>(c), attr};
    ++model_.col;
  }
}

void Console::putCell(int row, int col, uint8_t ch, uint8_t attr) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  written()[row - 1][col - 1] = Cell{ch, attr};
}

Cell Console::cell(int page, int row, int col) const {
  if (page < 0 || page >= kPages || row < 1 || row > kRows || col < 1 || col > kCols) return {};
  return model_.pages[page][row - 1][col - 1];
}

std::string Console::text(int page, int row, int from, int to) const {
  std::string out;
  for (int c = from; c <= to; ++c) out.push_back(static_cast<char>(cell(page, row, c).ch));
  return out;
}

void Console::showCursor(bool visible) {
  model_.cursorVisible = visible;
}

void Console::cursorShape(int start, int end) {
  model_.cursorStart = start;
  model_.cursorEnd = end;
}

namespace {

// The most keys one click gives: a hand of eleven cards crossed, and more.
constexpr int kMaxClickSteps = 24;

}  // namespace

std::optional<Key> Console::keptClickKey() {
  const Click click = *keptClick_;
  keptClick_.reset();
  const auto hit = keyOfClick(model_.clicks, model_.legend, click, false);
  if (!hit) return std::nullopt;
  if (hit->stays && ++keptSteps_ < kMaxClickSteps) keptClick_ = click;
  return hit->key;
}

Key Console::waitKey() {
  std::optional<Key> key;
  if (keptClick_) key = keptClickKey();
  while (!key) {
    const Input in = backend_->waitInput(model_);
    if (!in.click) {
      key = in.key;
      keptClick_.reset();
      break;
    }
    const auto hit = keyOfClick(model_.clicks, model_.legend, *in.click, true);
    if (!hit) continue;
    key = hit->key;
    if (hit->stays) {
      keptClick_ = in.click;
      keptSteps_ = 0;
    }
  }
  model_.clicks.clear();
  return *key;
}
bool Console::keyWaiting() {
  // A program that polls for a key while it works (printing, say) still
  // shows what it drew so far.
  backend_->present(model_);
  return backend_->keyWaiting();
}
void Console::flushKeys() {
  backend_->flushKeys();
}
void Console::sound(int frequency, int ticks) {
  // A key refused ends whatever a click had still to do.
  keptClick_.reset();
  // The screen first, so a refusal beep never comes before what caused it.
  backend_->present(model_);
  backend_->sound(frequency, ticks);
}
bool Console::printBytes(std::string_view bytes) {
  return backend_->printBytes(bytes);
}
bool Console::closePrinter() {
  return backend_->closePrinter();
}
bool Console::stopPrinter() {
  return backend_->stopPrinter();
}
TimeOfDay Console::now() {
  return backend_->now();
}
void Console::present() {
  backend_->present(model_);
}

void Console::startProgram(const std::string& name) {
  backend_->present(model_);
  backend_->startProgram(name);
  std::terminate();  // a backend's startProgram never returns
}

}  // namespace console
