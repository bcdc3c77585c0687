// Says whether a PNG shows a picture rather than a blank: enough distinct colours and no
// single colour covering nearly everything. Prints what it measured; exits 1 for a blank.

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frame_check FILE.png\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 4);
    if (!pixels) {
        std::fprintf(stderr, "frame_check: cannot read %s\n", argv[1]);
        return 2;
    }
    std::map<unsigned, long> counts; // colours at 5 bits a channel, so noise does not count as variety
    for (long i = 0; i < static_cast<long>(w) * h; ++i) {
        const unsigned char* p = pixels + i * 4;
        counts[(p[0] >> 3u) << 10u | (p[1] >> 3u) << 5u | (p[2] >> 3u)] += 1;
    }
    stbi_image_free(pixels);
    long top = 0;
    for (const auto& [colour, count] : counts) {
        top = count > top ? count : top;
    }
    double share = static_cast<double>(top) / (static_cast<double>(w) * h);
    std::printf("frame_check: %d x %d, %zu colours, the commonest covers %.1f%%\n", w, h, counts.size(),
                share * 100.0);
    return counts.size() >= 16 && share < 0.9 ? 0 : 1;
}
