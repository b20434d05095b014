#pragma once
// A service that owns one model, created with the service; view models of
// the service (ViewModelService) bind it. The service is the model's only
// writer and ends every change with the model's RaiseChange().
//   class RateUsService : public ModelService<RateUsModel> {
//       ENGINE_TYPE(RateUsService, ModelService<RateUsModel>)
//   };
#include <memory>
#include <string>

#include "engine/core/SharedObject.h"
#include "engine/core/TypeInfo.h"

namespace Framework::Mvvm {

template <class T>
class IModelService {
public:
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("IModelService<" + std::string(Engine::TypeOf<T>().Name()) + ">",
                                           nullptr, {});
        return info;
    }

    virtual ~IModelService() = default;
    virtual const std::shared_ptr<T>& Model() const = 0;
};

template <class T>
class ModelService : public Engine::SharedObject, public IModelService<T> {
public:
    using Super [[maybe_unused]] = Engine::SharedObject;
    static const Engine::TypeInfo& StaticType() {
        static const Engine::TypeInfo info("ModelService<" + std::string(Engine::TypeOf<T>().Name()) + ">",
                                           &Engine::SharedObject::StaticType(),
                                           {&IModelService<T>::StaticType()});
        return info;
    }
    const Engine::TypeInfo& GetType() const override { return StaticType(); }

    ModelService() : _model(std::make_shared<T>()) {}

    const std::shared_ptr<T>& Model() const override { return _model; }

protected:
    std::shared_ptr<T> _model;
};

}  // namespace Framework::Mvvm
