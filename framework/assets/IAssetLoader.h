#pragma once
// The contract of a loader: something that fetches one item (a bundle, a
// picture) by base path and name, from the content server or the package, in a
// frame routine, and tells its listeners once when it is done:
//   loader->AddEventListener([](IAssetLoader* done) { if (done->Loaded()) Use(done->GetAsset()); });
//   loader->LoadRemote(baseUrl, "samples/gallery", host);
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

namespace Engine {
class Component;
class HttpClient;
}  // namespace Engine

namespace Framework::Assets {

class IAssetLoader : public std::enable_shared_from_this<IAssetLoader> {
public:
    using Listener = Engine::Delegate<void(IAssetLoader*)>;

    virtual ~IAssetLoader() = default;

    virtual void AddEventListener(Listener listener) = 0;
    virtual bool IsLoading() const = 0;
    virtual bool Loaded() const = 0;
    virtual void LoadRemote(const std::string& basePath, const std::string& name,
                            Engine::Component* host) = 0;
    virtual void LoadLocal(const std::string& basePath, const std::string& name, Engine::Component* host) = 0;
    // The loaded item (null when none).
    virtual Engine::Object* GetAsset() const = 0;

    // Where remote loads are sent; null means every request is missing.
    void SetHttpClient(Engine::HttpClient* client) { _httpClient = client; }
    Engine::HttpClient* GetHttpClient() const { return _httpClient; }
    // Seconds a download may go without a byte before it fails.
    void SetStallSeconds(double seconds) { _stallSeconds = seconds; }
    double StallSeconds() const { return _stallSeconds; }
    // Why the last load failed; empty after a success.
    const std::string& Error() const { return _error; }

protected:
    void SetError(std::string error) { _error = std::move(error); }

private:
    Engine::HttpClient* _httpClient = nullptr;
    double _stallSeconds = 15.0;
    std::string _error;
};

}  // namespace Framework::Assets
