// verda-pack: writes the game's asset archive.
//
//   verda-pack OUT.zip ENTRY=FILE [ENTRY=FILE ...]
//
// Each ENTRY is the exact name the game asks the archive for ("assets/levels/level.0", ...).
// The archive is written beside OUT under a temporary name and renamed over OUT only when
// complete, so an interrupted build never leaves a half-written archive behind.
#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::string path;
};

bool addEntry(zip_t* archive, const Entry& entry)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(entry.path.c_str(), 0, -1, &error);
    if (!source) {
        std::fprintf(stderr, "verda-pack: cannot read %s: %s\n", entry.path.c_str(), zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        std::fprintf(stderr, "verda-pack: cannot add %s: %s\n", entry.name.c_str(), zip_strerror(archive));
        zip_source_free(source);
        return false;
    }
    // A fixed time stamp keeps the archive identical from build to build.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 0, 0);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: verda-pack OUT.zip ENTRY=FILE [ENTRY=FILE ...]\n");
        return 2;
    }
    std::vector<Entry> entries;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        std::size_t equals = arg.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == arg.size()) {
            std::fprintf(stderr, "verda-pack: expected ENTRY=FILE, got '%s'\n", argv[i]);
            return 2;
        }
        entries.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
    }

    const std::string out = argv[1];
    const std::string temporary = out + ".part";
    std::remove(temporary.c_str());
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        std::fprintf(stderr, "verda-pack: cannot create %s (libzip error %d)\n", temporary.c_str(), error);
        return 1;
    }
    for (const Entry& entry : entries) {
        if (!addEntry(archive, entry)) {
            zip_discard(archive);
            return 1;
        }
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "verda-pack: cannot write %s: %s\n", temporary.c_str(), zip_strerror(archive));
        zip_discard(archive);
        return 1;
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::perror("verda-pack: rename");
        return 1;
    }
    return 0;
}
