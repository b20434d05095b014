/*
 * Turns two name formats and their parameters into one published asset source. Start subscribes to
 * both parameters, and a change in either runs Refresh, which makes both names anew and sets
 * nothing unless both are usable.
 */
#include "framework/assets/AssetSourceGenerator.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Framework::Assets {

void AssetSourceGenerator::Start() {
    Listen(_assetNameParam);
    Listen(_assetBundleNameParam);
}

void AssetSourceGenerator::OnDestroy() {
    _assetNameParam.Dispose();
    _assetBundleNameParam.Dispose();
}

// Subscribes for the two value types MakeName reads. Both handlers ignore the delivered value, as
// Refresh reads the parameters itself.
void AssetSourceGenerator::Listen(Mvvm::Observer& parameter) {
    Connections() += parameter.Connect<std::string>(
        Engine::Delegate<void(const std::string&)>::Bind<&AssetSourceGenerator::OnText>(this));
    Connections() += parameter.Connect<int32_t>(
        Engine::Delegate<void(const int32_t&)>::Bind<&AssetSourceGenerator::OnNumber>(this));
}

std::optional<std::string> AssetSourceGenerator::MakeName(const std::string& format,
                                                          Mvvm::Observer& parameter) {
    // Returned as it stands without formatting, so braces in the text stay in the name.
    if (!parameter.IsSet()) return format;
    const Engine::TypeInfo* type = parameter.GetValueType();
    std::string value = type == &Engine::TypeOf<int32_t>() ? std::to_string(parameter.GetValue<int32_t>())
                                                           : parameter.GetValue<std::string>();
    if (value.empty()) return std::nullopt;
    try {
        // The value is text by now even when it came from an integer, so a number format such as
        // {0:02d} throws and ends in the log.
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error& error) {
        Engine::Log::Error("[Assets] AssetSourceGenerator: bad name format \"{}\": {}", format, error.what());
        return std::nullopt;
    }
}

void AssetSourceGenerator::Refresh() {
    std::optional<std::string> name = MakeName(_assetName, _assetNameParam);
    if (!name) return;
    std::optional<std::string> bundle = MakeName(_assetBundleName, _assetBundleNameParam);
    if (!bundle) return;
    const AssetSource& current = _assetSource->Value();
    if (current.AssetName() == *name && current.AssetBundleName() == *bundle) return;
    _assetSource->Set(AssetSource(*name, *bundle));
}

}  // namespace Framework::Assets
