#pragma once
// The common course of a load, for loaders of one kind of item T: remote loads
// check the URL, send the request the loader builds and take the item out of the
// answer; local loads read from the package. Either way Finalize() reports once
// to every listener, in the order they were attached, and then drops them.
//   class PictureLoader : public AssetLoader<Engine::Texture> { ...the four operations... };
//
// URLs are untrusted once they come from settings and manifests: a remote URL
// must be https (file:// and the local test server http://127.0.0.1 aside), and
// a name must stay inside its folder. A refused URL is never sent.
#include <memory>
#include <string>
#include <utility>

#include "engine/bundles/BundleName.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "framework/assets/IAssetLoader.h"

namespace Framework::Assets {

// Empty for a URL a content download may go to; otherwise the reason.
Engine::Result<void> CheckContentUrl(const std::string& url);

template <class T>
class AssetLoader : public IAssetLoader {
public:
    using Request = std::shared_ptr<Engine::HttpRequest>;

    AssetLoader() {
        Callback.Add([](IAssetLoader*) {});
    }

    Engine::Object* GetAsset() const override { return Asset.get(); }
    T* GetTypedAsset() const { return Asset.get(); }
    bool IsLoading() const override { return _isLoading; }
    bool Loaded() const override { return _loaded; }
    const std::string& Name() const { return _name; }

    void AddEventListener(Listener listener) override { Callback.Add(std::move(listener)); }
    void RemoveEventListener(const Listener& listener) { Callback.Remove(listener); }

    void LoadRemote(const std::string& basePath, const std::string& name, Engine::Component* host) override {
        _isLoading = true;
        _name = name;
        host->StartRoutine(LoadRemoteCoroutine(SharedSelf(), basePath + name));
    }
    void LoadLocal(const std::string& basePath, const std::string& name, Engine::Component* host) override {
        _isLoading = true;
        _name = name;
        host->StartRoutine(LoadLocalCoroutine(SharedSelf(), basePath + name));
    }

    // Reports the end of the load to the listeners, once.
    void Finalize(bool success) {
        _loaded = success;
        // Listeners may drop the last other reference to this loader.
        auto keep = shared_from_this();
        Callback.Invoke(this);
        if (_webRequest) {
            _webRequest->Abort();
            _webRequest.reset();
        }
        _isLoading = false;
        Callback.Clear();
    }

    Request _webRequest;
    std::unique_ptr<T> Asset;
    Engine::Event<IAssetLoader*> Callback;

protected:
    virtual Request GetWebRequest(const std::string& url) = 0;
    // The item, or why the answer holds none that can be used.
    virtual Engine::Result<std::unique_ptr<T>> GetContentFromWebRequest(Engine::HttpRequest& request) = 0;
    // An asynchronous local read, or none when the read happens in GetLocalDownload.
    virtual Request InitializeLocalDownload(const std::string& url) = 0;
    virtual std::unique_ptr<T> GetLocalDownload(Engine::HttpRequest* asyncOperation,
                                                const std::string& url) = 0;
    // A reason to refuse this load before anything is sent; empty to go on.
    virtual Engine::Result<void> CheckRemote(const std::string& url) { return CheckContentUrl(url); }
    // The item from a store on the device, to skip the download; none to download.
    virtual std::unique_ptr<T> FromDeviceCache() { return nullptr; }

    static Engine::Routine LoadRemoteCoroutine(std::shared_ptr<AssetLoader> self, std::string url) {
        Engine::Log::Info("[Assets] Loading Remote Asset: " + url);
        Engine::Result<void> allowed = self->CheckName();
        if (allowed) allowed = self->CheckRemote(url);
        if (!allowed) {
            Engine::Log::Warning("[Assets] WebRequest Error: " + url + ", " + allowed.Error());
            self->SetError(allowed.Error());
            self->Finalize(false);
            co_return;
        }
        if (std::unique_ptr<T> kept = self->FromDeviceCache()) {
            self->Asset = std::move(kept);
            self->Finalize(true);
            co_return;
        }
        self->_webRequest = self->GetWebRequest(url);
        Engine::HttpClient* client = self->GetHttpClient();
        if (!self->_webRequest || !client) {
            self->_webRequest.reset();
            Engine::Log::Warning("[Assets] WebRequest Error: " + url + ", WebRequest is NULL!!!");
            self->SetError("WebRequest is NULL!!!");
            self->Finalize(false);
            co_return;
        }
        Request request = self->_webRequest;
        client->Send(request);
        while (!request->IsDone()) co_await Engine::NextFrame{};
        if (!request->Succeeded()) {
            Engine::Log::Warning("[Assets] WebRequest Error: " + url + ", " + request->Error());
            self->SetError(request->Error());
            self->Finalize(false);
            co_return;
        }
        Engine::Result<std::unique_ptr<T>> content = self->GetContentFromWebRequest(*request);
        if (!content) {
            Engine::Log::Warning("[Assets] WebRequest Error: " + url + ", " + content.Error());
            self->SetError(content.Error());
            self->Finalize(false);
            co_return;
        }
        self->Asset = std::move(*content);
        self->SetError({});
        self->Finalize(true);
    }

    static Engine::Routine LoadLocalCoroutine(std::shared_ptr<AssetLoader> self, std::string url) {
        Engine::Log::Info("[Assets] Loading Local Asset: " + url);
        if (Engine::Result<void> allowed = self->CheckName(); !allowed) {
            Engine::Log::Warning("[Assets] Error Loading Local Asset: " + url + ", " + allowed.Error());
            self->Finalize(false);
            co_return;
        }
        Request operation = self->InitializeLocalDownload(url);
        if (operation) {
            if (Engine::HttpClient* client = self->GetHttpClient()) client->Send(operation);
            while (!operation->IsDone()) co_await Engine::NextFrame{};
        }
        self->Asset = self->GetLocalDownload(operation.get(), url);
        if (!self->Asset) {
            Engine::Log::Warning("[Assets] Error Loading Local Asset: " + url);
            self->Finalize(false);
            co_return;
        }
        self->Finalize(true);
    }

private:
    std::shared_ptr<AssetLoader> SharedSelf() {
        return std::static_pointer_cast<AssetLoader>(shared_from_this());
    }
    Engine::Result<void> CheckName() const {
        Engine::Result<void> safe = Engine::BundleName::IsSafe(_name);
        if (!safe) return Engine::Failure("the name \"" + _name + "\" is refused: " + safe.Error());
        return {};
    }

    bool _isLoading = false;
    bool _loaded = false;
    std::string _name;
};

}  // namespace Framework::Assets
