#include "page.h"

#include <emscripten.h>

#include <cstdint>

// clang-format off
EM_JS(void, smooth98_page_display_on, (), {
    smooth98Page.displayOn();
});

EM_JS(void, smooth98_page_present, (const uint8_t* rgba), {
    smooth98Page.present(HEAPU8.subarray(rgba, rgba + 640 * 400 * 4));
});

EM_JS(void, smooth98_page_present_loupe, (const uint8_t* rgba, int x, int y, int width, int height), {
    smooth98Page.presentLoupe(HEAPU8.subarray(rgba, rgba + width * height * 4), x, y, width, height);
});

EM_JS(void, smooth98_page_hide_loupe, (), {
    smooth98Page.hideLoupe();
});

// The event's fields into `out`; its path, when it has one, waits for
// smooth98_page_event_path. The result: the path's length in bytes + 1, or
// 1 without a path; 0 when no event is queued.
EM_JS(int, smooth98_page_take_event, (int32_t* out), {
    const event = smooth98Page.takeEvent();
    if (!event) return 0;
    HEAP32.set([event.kind, event.x | 0, event.y | 0, event.left ? 1 : 0,
                event.right ? 1 : 0, event.code | 0], out >> 2);
    smooth98Page.eventPath = event.path || "";
    return lengthBytesUTF8(smooth98Page.eventPath) + 1;
});

EM_JS(void, smooth98_page_event_path, (char* out, int size), {
    stringToUTF8(smooth98Page.eventPath, out, size);
});

EM_JS(void, smooth98_page_saved, (int written), {
    smooth98Page.saved(written !== 0);
});

EM_JS(void, smooth98_page_opened, (int taken), {
    smooth98Page.opened(taken !== 0);
});

EM_ASYNC_JS(void, smooth98_page_wait, (int ms), {
    await smooth98Page.waitForEvent(ms);
});

EM_JS(void, smooth98_page_persist, (), {
    smooth98Page.persist();
});
// clang-format on

namespace web {

void page_display_on() {
    smooth98_page_display_on();
}

void page_present(const uint8_t* rgba) {
    smooth98_page_present(rgba);
}

void page_present_loupe(const uint8_t* rgba, int x, int y, int width, int height) {
    smooth98_page_present_loupe(rgba, x, y, width, height);
}

void page_hide_loupe() {
    smooth98_page_hide_loupe();
}

bool page_take_event(PageEvent& event) {
    int32_t fields[6];
    const int path_size = smooth98_page_take_event(fields);
    if (path_size == 0) return false;
    event.kind = fields[0];
    event.x = fields[1];
    event.y = fields[2];
    event.left = fields[3];
    event.right = fields[4];
    event.code = fields[5];
    event.path.assign(static_cast<size_t>(path_size), '\0');
    smooth98_page_event_path(event.path.data(), path_size);
    event.path.resize(static_cast<size_t>(path_size - 1));
    return true;
}

void page_saved(bool written) {
    smooth98_page_saved(written ? 1 : 0);
}

void page_opened(bool taken) {
    smooth98_page_opened(taken ? 1 : 0);
}

void page_wait(int ms) {
    smooth98_page_wait(ms);
}

void page_persist() {
    smooth98_page_persist();
}

}  // namespace web
