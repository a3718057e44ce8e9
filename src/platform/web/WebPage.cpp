/*
 * Carries questions and messages between the C++ program and the page through short pieces of
 * JavaScript. DataLock, Languages and the two advert overrides share one path: PageString passes a
 * number from 0 to 3, and quiz_page_string answers with a string allocated on the program's heap.
 * Other calls go straight to functions on Module or to window.quizMarks, which the page's script
 * must have set up before they are made.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

// The page's JavaScript, kept as written.
// clang-format off
EM_JS(void, quiz_console, (int level, const char* text, int length), {
  const line = UTF8ToString(text, length);
  if (level == 2)
    console.error(line);
  else if (level == 1)
    console.warn(line);
  else
    console.debug(line);
});

// Allocated with malloc; the caller frees it.
EM_JS(char*, quiz_page_string, (int which), {
  let s = '';
  if (which == 0)
    s = Module.quizDataLock || 'unavailable';
  else if (which == 2 || which == 3) {
    // Only a page served from this machine takes another advert host, or
    // other test-advert settings.
    const loopback = [ '127.0.0.1', 'localhost', '[::1]' ].includes(location.hostname);
    // On localhost, ?ads=fill=0 gives "fill=0" for number 3; on another host the same address
    // gives an empty string.
    s = loopback ? (new URLSearchParams(location.search).get(which == 2 ? 'house-ads' : 'ads') || '') : '';
  } else if (which == 1)
    s = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'])
            .map(l => l.replace('-', '_'))
            .join(':');
  const size = lengthBytesUTF8(s) + 1;
  const p = _malloc(size);
  stringToUTF8(s, p, size);
  return p;
});
// clang-format on

std::string PageString(int which) {
  // The string comes from malloc, so the pointer carries free as its deleter, not delete.
  std::unique_ptr<char, decltype(&std::free)> p(quiz_page_string(which), &std::free);
  return p ? std::string(p.get()) : std::string();
}

}  // namespace

void WebConsoleLogSink::Write(engine::LogLevel level, std::string_view text) {
  if (level < m_minLevel) return;
  // A string_view need not end in a zero, so its length goes along and the page reads just that
  // many bytes.
  quiz_console(static_cast<int>(level), text.data(), static_cast<int>(text.size()));
}

void WebPage::SyncData() {
  EM_ASM({ Module.quizSyncData(); });
}

std::string WebPage::DataLock() { return PageString(0); }

std::string WebPage::Languages() { return PageString(1); }

std::string WebPage::HouseAdsOverride() { return PageString(2); }

std::string WebPage::TestAdsOverride() { return PageString(3); }

bool WebPage::Verbose() {
  // The word alone is enough: ?verbose and ?verbose=0 both count.
  return EM_ASM_INT({ return new URLSearchParams(location.search).has('verbose') ? 1 : 0; }) != 0;
}

bool WebPage::PrefersReducedMotion() {
  return EM_ASM_INT({ return window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; }) !=
         0;
}

void WebPage::ShowQuitScreen(const std::string& message, const std::string& again) {
  EM_ASM({ Module.quizShowQuit(UTF8ToString($0), UTF8ToString($1)); }, message.c_str(), again.c_str());
}

void WebPage::MarkReady() {
  EM_ASM({ Module.quizReady(); });
}

void WebPage::Mark(const char* step) {
  EM_ASM({ window.quizMarks[UTF8ToString($0)] = performance.now(); }, step);
}

}  // namespace platform
