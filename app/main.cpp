#include "app/common/GameSession.h"
#include "app/common/Options.h"
#include "app/headless/HeadlessRunner.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace drenchwick::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "drenchwick: %s\n\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (!options.headless) {
        std::fprintf(stderr, "drenchwick: this build has no window yet; run it with --headless\n");
        return 2;
    }
    GameSession session(options);
    if (!session.Ok()) {
        for (const std::string& e : session.Errors()) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
        if (session.ContentFailed()) {
            std::fprintf(stderr, "drenchwick: the content has %zu error(s); nothing was played\n", session.Errors().size());
        }
        return 1;
    }
    return HeadlessRunner(session, options).Run();
}
