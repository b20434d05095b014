#pragma once
// The builder's last step: a source file becomes an entry of the same name and
// bytes (templates, data assets, texts, pictures and sounds made beforehand).
#include "tools/content/ContentStep.h"

namespace Tools {

class CopyStep : public IContentStep {
public:
    std::string Name() const override { return "copy"; }
    bool Claims(const ContentSource&) const override { return true; }
    std::string Fingerprint() const override { return "copy 1"; }
    std::string Run(const ContentSource& source, std::vector<ContentEntry>& entries) override;
};

}  // namespace Tools
