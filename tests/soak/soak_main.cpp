// The soak: random scripted sessions through smooth98 itself, each from a
// random picture, a random frame file and a good or damaged settings file
// (none, the last session's, random bytes, short, long, all FFh), ended by
// every route (Esc, the quit button, the script used up while an operation
// waits, a snap that fails, SIGTERM, SIGHUP, SIGINT). After each: the exit
// status the route gives, the report clean (no plane written while the
// cursor showed, show and hide balanced, the charger off at every poll),
// the settings file 339 bytes with the panel where the session left it, and
// the picture exactly what the session's commands made of it: the two snaps
// the session takes with the panel in opposite corners show every pixel.
//
//   soak [--sessions=N] [--seed=S] [--jobs=N] [--build=DIR] [--work=DIR] [--only=I]
//
// A failing session is kept in WORK/failed-I/ (its script, settings, report,
// snaps) with the command that runs it alone.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "picture/screen_geometry.h"
#include "pictures/picture_compare.h"
#include "soak/program_run.h"
#include "soak/session_plan.h"
#include "soak/start_pictures.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t settings_bytes = 339;
// The planner places the panel with the same two sizes; if they differ here, the boxes masked in
// the snaps no longer cover the panel.
constexpr int panel_width = 308;
constexpr int panel_height = 84;

// A negative only means all sessions run, and an empty work makes main choose a temporary
// directory.
struct Options {
    long sessions = 100;
    unsigned long seed = 1;
    int jobs = 1;
    long only = -1;
    std::string build = SMOOTH98_BINARY_DIR;
    std::string work;
};

// A file that cannot be opened gives an empty vector, so a missing settings file shows up in the
// check as one of 0 bytes.
std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Splits each line at its first ": ", so a value may hold that pair again. Lines without it are
// skipped, a repeated name keeps its last value, and a missing file gives an empty map, which
// check reports as "no report".
std::map<std::string, std::string> read_report(const fs::path& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t colon = line.find(": ");
        if (colon != std::string::npos) values[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return values;
}

// One worker's directory: its copy of the program (the settings file lies
// beside it), the machine state, the temporary directory with the frame file.
class Worker {
  public:
    // Clearing the directory first keeps the state of an earlier soak in the same work directory
    // out of this one.
    Worker(const Options& options, int index)
        : options_(options),
          directory_(fs::path(options.work) / ("worker-" + std::to_string(index))) {
        fs::remove_all(directory_);
        fs::create_directories(directory_ / "state");
        fs::create_directories(directory_ / "tmp");
        fs::copy_file(fs::path(options.build) / "src/smooth98", program(),
                      fs::copy_options::overwrite_existing);
    }

    // An empty string when the session held; otherwise what went wrong.
    std::string run_session(long index);
    // How many sessions had each setting, end and outcome.
    const std::map<std::string, long>& tally() const { return tally_; }

  private:
    fs::path program() const { return directory_ / "smooth98"; }
    fs::path settings() const { return directory_ / "smooth98prm"; }
    bool pc98vm(const std::string& command, const fs::path& file);
    const std::vector<uint8_t>* choose_settings(std::mt19937& random);
    void count(const std::string& what) { ++tally_[what]; }
    std::string check(const soak::SessionPlan& plan, const soak::Outcome& outcome);

    // Held by reference, so the options must outlive the worker.
    const Options& options_;
    fs::path directory_;
    std::vector<uint8_t> last_settings_;  // what the last session wrote
    // The buffer behind the pointer choose_settings returns; it holds the session's start settings
    // until the next call.
    std::vector<uint8_t> chosen_;
    std::map<std::string, long> tally_;
};

// Runs the helper on the same PC98_STATE directory as the sessions: import puts the start picture
// there before the program runs, and export reads back what the program left. A failed start or a
// timeout leaves the status at -1 and so counts as failure too.
bool Worker::pc98vm(const std::string& command, const fs::path& file) {
    soak::Run run;
    run.arguments = {(fs::path(options_.build) / "src/pc98vm").string(), command, file.string()};
    run.environment = {"PC98_STATE=" + (directory_ / "state").string(), "PC98_DISPLAY=none"};
    run.directory = directory_.string();
    run.error_file = (directory_ / "pc98vm.err").string();
    return soak::run_program(run).status == 0;
}

// None, the last session's, random bytes, short, long, all FFh.
const std::vector<uint8_t>* Worker::choose_settings(std::mt19937& random) {
    auto byte = [&random] { return static_cast<uint8_t>(random()); };
    const int kind = static_cast<int>(random() % 6);
    static const char* const kinds[] = {"none",  "last session's", "random bytes",
                                        "short", "long",           "all FFh"};
    // The last session's settings may be empty, as in a worker's first session; that case starts
    // without a file and is counted under "none".
    count(std::string("settings: ") + (kind == 1 && last_settings_.empty() ? "none" : kinds[kind]));
    chosen_.clear();
    switch (kind) {
        case 0:
            return nullptr;
        case 1:
            if (last_settings_.empty()) return nullptr;
            chosen_ = last_settings_;
            break;
        case 2:
            chosen_.resize(settings_bytes);
            break;
        case 3:
            // From 0 to 338 bytes, so the file can exist and be empty, which is a different start
            // from having none.
            chosen_.resize(random() % settings_bytes);
            break;
        case 4:
            // From 340 to 739 bytes, always longer than a proper file.
            chosen_.resize(settings_bytes + 1 + random() % 400);
            break;
        default:
            chosen_.assign(settings_bytes, 0xff);
            // Returns here because the loop below would overwrite the FFh bytes with random ones.
            // Read as a position they give -1, -1, which start_state turns into 0, 0, and the
            // lasso option reads as on.
            return &chosen_;
    }
    if (kind >= 2) {
        for (uint8_t& b : chosen_)
            b = byte();
    }
    return &chosen_;
}

std::string Worker::run_session(long index) {
    // The generator depends on the seed and the session's number, not on how many jobs share the
    // work: seed 1 and session 5 give 1000008. Settings, pictures and plan all draw from it in
    // turn, so a draw added or moved here changes every later choice of the session.
    std::mt19937 random(static_cast<std::mt19937::result_type>(options_.seed * 1000003u +
                                                               static_cast<unsigned long>(index)));
    const std::vector<uint8_t>* start_settings = choose_settings(random);
    fs::remove(settings());
    if (start_settings) write_bytes(settings(), *start_settings);
    write_bytes(directory_ / "picture.frm", soak::random_picture(random));
    fs::remove(directory_ / "tmp/nmr.frm");
    // One session in four runs without a frame file, so that loading a frame also meets a missing
    // one.
    if (random() % 4 != 0) write_bytes(directory_ / "tmp/nmr.frm", soak::random_picture(random));
    // An old ready marker would make run_program send the signal before the script is done, and
    // old corner snaps could be compared in place of new ones.
    for (const char* snap : {soak::snap_top_left, soak::snap_bottom_right, soak::ready_marker})
        fs::remove(directory_ / snap);
    if (!pc98vm("import", directory_ / "picture.frm")) return "pc98vm import failed";

    // The plan is made from the same bytes the program will read, since the panel's start position
    // decides where every click has to land.
    const soak::SessionPlan plan = soak::plan_session(random, soak::start_state(start_settings));
    // The stream is a temporary, closed at the end of this statement, so the whole script is in
    // the file before the program starts.
    std::ofstream(directory_ / "session.in") << plan.script;
    soak::Run run;
    run.arguments = {program().string()};
    run.environment = {"PC98_STATE=" + (directory_ / "state").string(), "PC98_DISPLAY=none",
                       "PC98_INPUT=" + (directory_ / "session.in").string(),
                       "PC98_REPORT=" + (directory_ / "session.report").string(),
                       "TMP=" + (directory_ / "tmp").string()};
    run.directory = directory_.string();
    run.error_file = (directory_ / "session.err").string();
    run.signal = plan.signal;
    run.marker = (directory_ / soak::ready_marker).string();
    const soak::Outcome outcome = soak::run_program(run);
    std::string failure = check(plan, outcome);
    count(std::string("end: ") + soak::route_name(plan.route));
    count("left open: " +
          (plan.open_operation.empty() ? std::string("nothing") : plan.open_operation));
    // Only a session that passed has surely exported its picture; after an early failure
    // exported.frm may be absent or an earlier session's.
    if (failure.empty()) {
        const bool changed =
            read_bytes(directory_ / "exported.frm") != read_bytes(directory_ / "picture.frm");
        count(changed ? "picture: changed by the session" : "picture: as it started");
    }
    // Read before the next session removes the file, and after failures too, so a later session
    // can start on what a failed one wrote.
    last_settings_ = read_bytes(settings());
    if (!failure.empty()) {
        const fs::path kept = fs::path(options_.work) / ("failed-" + std::to_string(index));
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const auto& entry : fs::directory_iterator(directory_)) {
            if (entry.is_regular_file() && entry.path().filename() != "smooth98")
                fs::copy_file(entry.path(), kept / entry.path().filename());
        }
        // The program may have rewritten its settings file, so the bytes it started on are written
        // out separately.
        if (start_settings) write_bytes(kept / "start.prm", *start_settings);
        failure += " [" + std::string(soak::route_name(plan.route)) +
                   (plan.open_operation.empty() ? "" : ", " + plan.open_operation + " open") +
                   "; kept in " + kept.string() +
                   "; alone: soak --seed=" + std::to_string(options_.seed) +
                   " --only=" + std::to_string(index) + "]";
    }
    return failure;
}

std::string Worker::check(const soak::SessionPlan& plan, const soak::Outcome& outcome) {
    if (outcome.timed_out) return outcome.no_marker ? "never reached its wait" : "did not end";
    if (outcome.status != plan.expected_status) {
        return "exit status " + std::to_string(outcome.status) + ", expected " +
               std::to_string(plan.expected_status);
    }
    const auto report = read_report(directory_ / "session.report");
    if (report.count("exit_status") == 0) return "no report";
    if (report.at("exit_status") != std::to_string(plan.expected_status))
        return "report: exit status";
    if (report.at("cursor_visible_writes") != "0")
        return "report: plane writes with the cursor shown";
    if (report.at("cursor_balanced") != "yes") return "report: cursor show and hide unbalanced";
    if (report.at("marks_balanced") != "yes") return "report: marks opened and not closed";
    if (report.at("marks_left") != "0") return "report: a mark left in the picture";
    const std::string& modes = report.at("grcg_mode_at_polls");
    if (modes.rfind("00=", 0) != 0 || modes.find(' ') != std::string::npos)
        return "report: the charger on at a poll (" + modes + ")";

    const std::vector<uint8_t> written = read_bytes(settings());
    if (written.size() != settings_bytes)
        return "settings file of " + std::to_string(written.size()) + " bytes";
    const auto x = static_cast<int16_t>(written[0] | written[1] << 8);
    const auto y = static_cast<int16_t>(written[2] | written[3] << 8);
    if (x != plan.final_position.x || y != plan.final_position.y) {
        return "panel stored at " + std::to_string(x) + "," + std::to_string(y) + ", expected " +
               std::to_string(plan.final_position.x) + "," + std::to_string(plan.final_position.y);
    }
    if (written[5] != (plan.lasso ? 1 : 0))
        return "lasso option stored as " + std::to_string(written[5]);

    if (!pc98vm("export", directory_ / "exported.frm")) return "pc98vm export failed";
    const std::vector<uint8_t> picture = read_bytes(directory_ / "exported.frm");
    const std::vector<uint8_t> a = read_bytes(directory_ / soak::snap_top_left);
    const std::vector<uint8_t> b = read_bytes(directory_ / soak::snap_bottom_right);
    const pictures::Box top_left{0, 0, panel_width, panel_height};
    const pictures::Box bottom_right{picture::width - panel_width, picture::height - panel_height,
                                     picture::width, picture::height};
    if (!pictures::same_outside(picture, a, top_left) ||
        !pictures::same_outside(picture, b, bottom_right))
        return "the picture is not what the session's commands made of it";
    return "";
}

// Sessions first, first + step, ... below the count.
int run_worker(const Options& options, int index) {
    Worker worker(options, index);
    int failures = 0;
    long done = 0;
    // Each worker strides by the number of jobs, so the sessions are shared out without any talk
    // between processes: with 3 jobs, worker 1 takes 1, 4, 7 and so on.
    for (long s = index; s < options.sessions; s += options.jobs) {
        if (options.only >= 0 && s != options.only) continue;
        const std::string failure = worker.run_session(s);
        if (!failure.empty()) {
            std::fprintf(stderr, "session %ld: %s\n", s, failure.c_str());
            ++failures;
        }
        if (++done % 500 == 0) std::fprintf(stderr, "worker %d: %ld sessions\n", index, done);
    }
    // Workers are separate processes, so the counts go back to main through a file. It is closed
    // when this function returns, which has to happen before the child's _exit.
    std::ofstream tally(fs::path(options.work) / ("tally-" + std::to_string(index)));
    for (const auto& [what, n] : worker.tally())
        tally << n << " " << what << "\n";
    return failures;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&a](const char* name) { return a.substr(std::string(name).size()); };
        if (a.rfind("--sessions=", 0) == 0) {
            options.sessions = std::stol(value("--sessions="));
        } else if (a.rfind("--seed=", 0) == 0) {
            options.seed = std::stoul(value("--seed="));
        } else if (a.rfind("--jobs=", 0) == 0) {
            // At least 1, because the value is also the step of the loop in run_worker, which
            // would never advance with 0.
            options.jobs = std::max(1, std::stoi(value("--jobs=")));
        } else if (a.rfind("--only=", 0) == 0) {
            options.only = std::stol(value("--only="));
        } else if (a.rfind("--build=", 0) == 0) {
            options.build = value("--build=");
        } else if (a.rfind("--work=", 0) == 0) {
            options.work = value("--work=");
        } else {
            return false;
        }
    }
    // Done after all arguments are read, so --only wins over --sessions and --jobs wherever it
    // stands. With --only=57 the count becomes 58, and the one worker passes over 0 to 56.
    if (options.only >= 0) {
        options.sessions = options.only + 1;
        options.jobs = 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: soak [--sessions=N] [--seed=S] [--jobs=N] [--build=DIR] [--work=DIR] "
                     "[--only=I]\n");
        return 2;
    }
    // Remembered now because options.work is filled in next, and only a directory made here may be
    // deleted at the end.
    const bool own_work = options.work.empty();
    if (own_work)
        options.work =
            (fs::temp_directory_path() / ("smooth98-soak-" + std::to_string(getpid()))).string();
    fs::create_directories(options.work);
    std::vector<pid_t> workers;
    for (int w = 0; w < options.jobs; ++w) {
        const pid_t pid = fork();
        // An exit status carries 8 bits, so 256 failures would read as 0; the cap of 100 prevents
        // that, and the total printed is then a lower bound. _exit keeps the child from running
        // the exit handlers and flushing the buffers it inherited from main.
        if (pid == 0) _exit(std::min(run_worker(options, w), 100));
        workers.push_back(pid);
    }
    int failures = 0;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A worker that a signal ended has no count to give and adds one failure, so the soak
        // cannot pass without it.
        failures += WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    std::map<std::string, long> tally;
    for (int w = 0; w < options.jobs; ++w) {
        const fs::path file = fs::path(options.work) / ("tally-" + std::to_string(w));
        std::ifstream in(file);
        long n = 0;
        // The number comes first and the label is the rest of the line, since labels such as
        // "settings: random bytes" hold spaces.
        for (std::string what; in >> n && std::getline(in >> std::ws, what);)
            tally[what] += n;
        fs::remove(file);
    }
    for (const auto& [what, n] : tally)
        std::printf("  %-40s %ld\n", what.c_str(), n);
    const long sessions = options.only >= 0 ? 1 : options.sessions;
    std::printf("soak: %ld sessions (seed %lu), %d failed\n", sessions, options.seed, failures);
    // What a failed session left is kept for a look; a folder of its own
    // goes with the rest once nothing failed.
    if (failures == 0 && options.only < 0) {
        // Reached only after a full run without failures; a run with --only keeps its worker
        // directory, so its files can be looked at even when it passed.
        for (int w = 0; w < options.jobs; ++w)
            fs::remove_all(fs::path(options.work) / ("worker-" + std::to_string(w)));
        if (own_work) fs::remove_all(options.work);
    }
    return failures == 0 ? 0 : 1;
}
