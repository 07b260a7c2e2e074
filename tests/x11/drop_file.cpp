// x11_drop_file WINDOW_ID PATH: drops a file onto an X window as a file
// manager does, by the drag-and-drop protocol's messages (enter, position,
// drop) and the selection that carries the file's URI, and waits for the
// window to say it has finished; for the window session test, which runs on
// a virtual X server without a file manager. Status 0 when the window took
// the drop, 1 when it refused it or did not answer in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Atoms {
    Atom aware, enter, position, status, drop, finished, action_copy, selection, uri_list;
};

Atoms atoms_of(Display* display) {
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    return {atom("XdndAware"),      atom("XdndEnter"),     atom("XdndPosition"),
            atom("XdndStatus"),     atom("XdndDrop"),      atom("XdndFinished"),
            atom("XdndActionCopy"), atom("XdndSelection"), atom("text/uri-list")};
}

// The protocol version the target speaks (its XdndAware property), at most 5;
// 0 when it takes no drops.
long target_version(Display* display, Window target, const Atoms& atoms) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, target, atoms.aware, 0, 1, False, XA_ATOM, &type, &format,
                           &count, &left, &data) != Success ||
        data == nullptr || count == 0) {
        if (data != nullptr) XFree(data);
        return 0;
    }
    const long version = static_cast<long>(*reinterpret_cast<Atom*>(data));
    XFree(data);
    return version < 5 ? version : 5;
}

void send_message(Display* display, Window target, Atom type, const long (&values)[5]) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = values[i];
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// "file://" and the path, every byte but the unreserved ones and '/' as %XX.
std::string file_uri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "\r\n";
}

// The window asks for the selection: it gets the URI list.
void answer_request(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms,
                    const std::string& uris) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    if (request.target == atoms.uri_list && request.property != None) {
        XChangeProperty(display, request.requestor, request.property, atoms.uri_list, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                        static_cast<int>(uris.size()));
        reply.xselection.property = request.property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: x11_drop_file WINDOW_ID PATH\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11_drop_file: cannot open the display\n");
        return 1;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const std::string uris = file_uri(argv[2]);
    const Atoms atoms = atoms_of(display);
    const long version = target_version(display, target, atoms);
    if (version == 0) {
        std::fprintf(stderr, "x11_drop_file: the window takes no drops\n");
        return 1;
    }
    const Window source =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

    // Over the middle of the window.
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, target, &attributes);
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display, target, DefaultRootWindow(display), attributes.width / 2,
                          attributes.height / 2, &x, &y, &child);
    const long from = static_cast<long>(source);
    send_message(display, target, atoms.enter,
                 {from, version << 24, static_cast<long>(atoms.uri_list), 0, 0});
    send_message(display, target, atoms.position,
                 {from, 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                  static_cast<long>(atoms.action_copy)});

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int result = 1;
    bool dropped = false;
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            answer_request(display, event.xselectionrequest, atoms, uris);
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status &&
                   !dropped) {
            if ((event.xclient.data.l[1] & 1) == 0) {
                std::fprintf(stderr, "x11_drop_file: the window does not accept the file\n");
                done = true;
            } else {
                send_message(display, target, atoms.drop, {from, 0, CurrentTime, 0, 0});
                dropped = true;
            }
        } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
            result = (event.xclient.data.l[1] & 1) != 0 || version < 5 ? 0 : 1;
            done = true;
        }
    }
    if (!done) std::fprintf(stderr, "x11_drop_file: the window did not finish the drop\n");
    XDestroyWindow(display, source);
    XCloseDisplay(display);
    return result;
}
