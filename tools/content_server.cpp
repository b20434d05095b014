// content_server ROOT [--port N]
// Serves the built content tree ROOT (e.g. build/share/planets) on 127.0.0.1,
// prints "content_server listening on http://127.0.0.1:PORT" and runs until
// it is interrupted or its standard input closes.
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/server/ContentServer.h"

int main(int argc, char** argv) {
    std::string root;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            port = std::stoi(argv[++i]);
        } else if (root.empty()) {
            root = argv[i];
        } else {
            root.clear();
            break;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: content_server ROOT [--port N]\n");
        return 2;
    }
    Tools::ContentServer server(root, port);
    if (server.Port() <= 0) {
        std::fprintf(stderr, "content_server: cannot listen on port %d\n", port);
        return 1;
    }
    std::printf("content_server listening on %s\n", server.Url().c_str());
    std::fflush(stdout);
    // Reading until end of input lets a parent stop the server by closing the pipe.
    while (std::getchar() != EOF) {
    }
    return 0;
}
