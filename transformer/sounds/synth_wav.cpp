// Writes the program's short sounds at build time: mono 16-bit PCM at 22050 Hz, a few
// falling or rising tones with soft ends, so the window is not mute without the game's.
//   synth_wav OUT.wav START_HZ END_HZ MILLISECONDS

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;

void put16(std::vector<char>& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::vector<char>& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: synth_wav OUT.wav START_HZ END_HZ MILLISECONDS\n";
        return 2;
    }
    const double start = std::atof(argv[2]);
    const double end = std::atof(argv[3]);
    const int samples = kRate * std::atoi(argv[4]) / 1000;
    std::vector<char> out;
    for (char c : {'R', 'I', 'F', 'F'})
        out.push_back(c);
    put32(out, static_cast<std::uint32_t>(36 + samples * 2));
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '})
        out.push_back(c);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : {'d', 'a', 't', 'a'})
        out.push_back(c);
    put32(out, static_cast<std::uint32_t>(samples * 2));
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        phase += 2 * std::numbers::pi * (start + (end - start) * t) / kRate;
        const double envelope = std::min(1.0, std::min(t, 1 - t) * 20);
        put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::sin(phase) * envelope * 8000)));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return file ? 0 : 1;
}
