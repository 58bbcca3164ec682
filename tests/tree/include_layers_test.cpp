// Every include points down the layers. The rule is HACKING.md's table of
// folders and what each may include, read from there, so the document and
// the check can't drift apart; a file belongs to the longest folder of the
// table its path starts with.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch.h"

namespace fs = std::filesystem;

namespace {

// What a quoted include of the SDL headers or an angled one counts as.
const char* const SDL_LAYER = "<SDL>";

struct layer_table {
    std::map<std::string, std::set<std::string>> may;  // folder -> folders
};

// The rows between the marker and the end of the table that follows it:
// "| `folder/` | what lives there | `a/` `b/` ... |"; a layer always may
// include itself.
bool read_layer_table(const std::string& text, layer_table* table, std::string* problem)
{
    size_t at = text.find("<!-- include layers -->");
    if (at == std::string::npos) {
        *problem = "no \"<!-- include layers -->\" marker";
        return false;
    }
    std::istringstream lines(text.substr(at));
    std::string line;
    std::getline(lines, line);
    bool in_table = false;
    const std::regex token("`([^`]+)`");
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] != '|') {
            if (in_table) {
                break;
            }
            continue;
        }
        in_table = true;
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream parts(line.substr(1));
        while (std::getline(parts, cell, '|')) {
            cells.push_back(cell);
        }
        if (cells.size() < 3) {
            *problem = "a row with fewer than three cells: " + line;
            return false;
        }
        std::smatch m;
        if (!std::regex_search(cells[0], m, token)) {
            continue;  // the heading and its rule
        }
        std::string folder = m[1];
        std::set<std::string>& may = table->may[folder];
        may.insert(folder);
        const std::string& last = cells[cells.size() - 1];
        for (std::sregex_iterator t(last.begin(), last.end(), token), end; t != end; ++t) {
            may.insert((*t)[1]);
        }
    }
    if (table->may.empty()) {
        *problem = "no rows after the marker";
        return false;
    }
    for (const auto& [folder, may] : table->may) {
        for (const std::string& other : may) {
            if (other != SDL_LAYER && !table->may.count(other)) {
                *problem = folder + " may include " + other + ", which has no row";
                return false;
            }
        }
    }
    return true;
}

// The longest folder of the table path lies in, or "" for none.
std::string layer_of(const layer_table& table, const std::string& path)
{
    std::string best;
    for (const auto& [folder, may] : table.may) {
        if (path.compare(0, folder.size(), folder) == 0 && folder.size() > best.size()) {
            best = folder;
        }
    }
    return best;
}

std::string shown(const std::string& layer)
{
    if (layer.size() > 1 && layer.back() == '/') {
        return layer.substr(0, layer.size() - 1);
    }
    return layer;
}

bool is_source(const std::string& path)
{
    static const char* const kinds[] = {".cpp", ".h", ".c", ".cc", ".hpp"};
    std::string ext = fs::path(path).extension().string();
    for (const char* kind : kinds) {
        if (ext == kind) {
            return true;
        }
    }
    return false;
}

// One line per include that runs up the layers, "file:line: a includes b",
// and one per source file outside every folder of the table. files are
// relative to root.
std::vector<std::string> check_includes(const fs::path& root, const std::vector<std::string>& files,
                                        const layer_table& table)
{
    std::vector<std::string> faults;
    const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    for (const std::string& file : files) {
        if (!is_source(file)) {
            continue;
        }
        std::string from = layer_of(table, file);
        if (from.empty()) {
            faults.push_back(file + ": in no folder of the layer table");
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        for (int number = 1; std::getline(in, line); number++) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) {
                continue;
            }
            std::string name = m[2];
            std::string to;
            if (name.compare(0, 3, "SDL") == 0) {
                to = SDL_LAYER;
            } else if (m[1] == "<") {
                continue;  // the system's and the libraries' headers
            } else {
                // As the compiler looks: beside the file first, then from
                // the top of the tree.
                fs::path beside = (fs::path(file).parent_path() / name).lexically_normal();
                std::string path = fs::exists(root / beside) ? beside.string() : name;
                to = layer_of(table, path);
                if (to.empty()) {
                    faults.push_back(file + ":" + std::to_string(number) + ": " + shown(from) +
                                     " includes \"" + name + "\", in no folder of the table");
                    continue;
                }
            }
            if (!table.may.at(from).count(to)) {
                faults.push_back(file + ":" + std::to_string(number) + ": " + shown(from) +
                                 " includes " + shown(to));
            }
        }
    }
    return faults;
}

// The files git knows and the new ones it doesn't ignore; without git (a
// copy of the tree), every file but those of hidden and build folders.
std::vector<std::string> tree_files(const fs::path& root)
{
    std::vector<std::string> files;
    std::string command = "git -C '" + root.string() +
                          "' ls-files --cached --others --exclude-standard 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[4096];
        while (fgets(line, sizeof line, pipe)) {
            std::string name(line);
            name.erase(name.find_last_not_of("\r\n") + 1);
            if (fs::exists(root / name)) {  // deleted but not yet committed
                files.push_back(name);
            }
        }
        if (pclose(pipe) == 0 && !files.empty()) {
            return files;
        }
    }
    files.clear();
    fs::recursive_directory_iterator walk(root), end;
    for (; walk != end; ++walk) {
        std::string name = walk->path().filename().string();
        if (walk->is_directory() &&
            (name[0] == '.' || fs::exists(walk->path() / "CMakeCache.txt"))) {
            walk.disable_recursion_pending();
        } else if (walk->is_regular_file()) {
            files.push_back(fs::relative(walk->path(), root).string());
        }
    }
    return files;
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

layer_table hacking_table(void)
{
    layer_table table;
    std::string problem;
    EXPECT_TRUE(read_layer_table(read_file(fs::path(BOURSELO_SOURCE_DIR) / "HACKING.md"), &table,
                                 &problem))
        << "HACKING.md: " << problem;
    return table;
}

TEST(IncludeLayers, NoIncludeInTheTreeRunsUp)
{
    layer_table table = hacking_table();
    ASSERT_FALSE(table.may.empty());
    std::vector<std::string> files = tree_files(BOURSELO_SOURCE_DIR);
    std::vector<std::string> faults = check_includes(BOURSELO_SOURCE_DIR, files, table);
    for (const std::string& fault : faults) {
        fprintf(stderr, "%s\n", fault.c_str());
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, listed above";
    // Every row names a folder that holds sources, so neither an empty
    // listing nor a row left behind by a move passes unseen.
    std::set<std::string> seen;
    for (const std::string& file : files) {
        if (is_source(file)) {
            seen.insert(layer_of(table, file));
        }
    }
    for (const auto& [folder, may] : table.may) {
        EXPECT_TRUE(seen.count(folder)) << "HACKING.md: no source file in " << folder;
    }
}

// The rules the layering stands on, so a row loosened to let one include
// through shows as such: nothing reaches up, nothing above the platform
// reaches into a twin, and SDL stays in its own.
TEST(IncludeLayers, TheTableSaysWhatTheLayersAre)
{
    layer_table table = hacking_table();
    struct { const char* from; const char* to; bool allowed; } cases[] = {
        {"si/", "platform/", true},
        {"si/", "game/", false},
        {"game/", "si/", true},
        {"game/", "platform/", true},
        {"game/", "platform/sdl/", false},
        {"screens/", "platform/common/", false},
        {"replay/", "platform/headless/", false},
        {"game/", "screens/", false},
        {"screens/", "app/", false},
        {"platform/", "si/", false},
        {"platform/headless/", "platform/sdl/", false},
        {"platform/sdl/", SDL_LAYER, true},
        {"platform/sdl/", "bench/", false},
        {"app/", SDL_LAYER, false},
        {"tests/", SDL_LAYER, false},
        {"tests/", "bench/", true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(table.may.count(c.from)) << c.from;
        EXPECT_EQ(table.may.at(c.from).count(c.to) == 1, c.allowed) << c.from << " -> " << c.to;
    }
}

class IncludeLayersScratch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test_scratch_enter(&scratch_, 0)); }
    void TearDown() override { test_scratch_leave(&scratch_); }

    void write(const std::string& path, const std::string& text)
    {
        if (fs::path(path).has_parent_path()) {
            fs::create_directories(fs::path(path).parent_path());
        }
        std::ofstream(path) << text;
        files_.push_back(path);
    }

    test_scratch scratch_;
    std::vector<std::string> files_;
};

const char* const SMALL_TABLE =
    "Prose before the table.\n"
    "<!-- include layers -->\n"
    "| Folder | What | May include |\n"
    "|---|---|---|\n"
    "| `platform/` | the seam | — |\n"
    "| `platform/sdl/` | a twin | `platform/` `<SDL>` |\n"
    "| `si/` | the engine | `platform/` |\n"
    "| `game/` | the rules | `si/` |\n"
    "\n"
    "| `tests/` | a later table, not read | `game/` |\n";

TEST_F(IncludeLayersScratch, FindsEachIncludeThatRunsUp)
{
    layer_table table;
    std::string problem;
    ASSERT_TRUE(read_layer_table(SMALL_TABLE, &table, &problem)) << problem;
    EXPECT_FALSE(table.may.count("tests/"));
    write("platform/platform.h", "#pragma once\n");
    write("platform/sdl/twin.h", "#include <SDL.h>\n#include \"platform/platform.h\"\n");
    write("si/si_a.h", "#pragma once\n#include \"platform/platform.h\"\n");
    write("si/si_a.cpp",
          "#include \"si_a.h\"\n"                 // beside the file
          "// #include \"game/rules.h\" in a comment is no include\n"
          "#  include \"../game/rules.h\"\n"      // up, by a relative path
          "#include <SDL_mixer.h>\n"              // SDL outside its twin
          "#include <cstdio>\n");
    write("game/rules.h", "#pragma once\n#include \"si/si_a.h\"\n");
    write("game/rules.cpp",
          "#include \"rules.h\"\n"
          "#include \"platform/sdl/twin.h\"\n"    // past the engine to a twin
          "#include \"nowhere/x.h\"\n");
    write("game/notes.txt", "#include \"platform/sdl/twin.h\"\n");
    write("loose.cpp", "int x;\n");

    std::vector<std::string> faults = check_includes(".", files_, table);
    std::vector<std::string> expected = {
        "si/si_a.cpp:3: si includes game",
        "si/si_a.cpp:4: si includes <SDL>",
        "game/rules.cpp:2: game includes platform/sdl",
        "game/rules.cpp:3: game includes \"nowhere/x.h\", in no folder of the table",
        "loose.cpp: in no folder of the layer table",
    };
    EXPECT_EQ(faults, expected);
}

TEST(IncludeLayers, RefusesATableItCannotRead)
{
    struct { const char* text; const char* problem; } cases[] = {
        {"| `si/` | x | `platform/` |\n", "no \"<!-- include layers -->\" marker"},
        {"<!-- include layers -->\n\nno table\n", "no rows after the marker"},
        {"<!-- include layers -->\n| `si/` | x | `platfrom/` |\n",
         "si/ may include platfrom/, which has no row"},
        {"<!-- include layers -->\n| `si/` | `platform/` |\n",
         "a row with fewer than three cells: | `si/` | `platform/` |"},
    };
    for (const auto& c : cases) {
        layer_table table;
        std::string problem;
        EXPECT_FALSE(read_layer_table(c.text, &table, &problem)) << c.text;
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
