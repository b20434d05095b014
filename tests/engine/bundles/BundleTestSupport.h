#pragma once
// Small archives for the bundle tests, made in memory: PNG pictures of one
// colour and archives of named entries written by BundleWriter.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/BundleWriter.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace BundleTest {

using Entries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

inline std::vector<uint8_t> Png(int width, int height, Engine::Color32 color = {200, 40, 40, 255}) {
    Engine::Texture texture(width, height);
    std::vector<Engine::Color32> pixels(static_cast<size_t>(width) * height, color);
    texture.SetPixels(pixels);
    return Engine::ImageCodec::EncodePng(texture);
}

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::vector<uint8_t> Archive(const Entries& entries) {
    Engine::BundleWriter writer;
    for (const auto& [name, bytes] : entries) writer.Add(name, bytes);
    auto archive = writer.Finish();
    if (!archive) throw std::runtime_error("archive: " + archive.Error());
    return *archive;
}

}  // namespace BundleTest
