#pragma once
// One entry of an asset repository: a text id and the asset it stands for.
// The asset travels as std::any holding the pair's own value type (an object
// ref, a colour, a TemplateRef, an AssetSource, a text); WriteTo puts it into
// an observable of the repository's asset kind.
#include <any>
#include <string>

#include "engine/core/TypeInfo.h"
#include "framework/mvvm/IObservable.h"

namespace Framework::Assets {

class IAssetPair {
    ENGINE_INTERFACE(IAssetPair)
public:
    virtual ~IAssetPair() = default;
    virtual const std::string& GetId() const = 0;
    virtual void SetId(std::string id) = 0;
    virtual std::any GetObject() const = 0;
    // Sets `observable` to the asset (typed when it holds the pair's own
    // type, else through its untyped value).
    virtual void WriteTo(Mvvm::IObservable& observable) const = 0;
};

}  // namespace Framework::Assets
