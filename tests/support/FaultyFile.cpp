#include "FaultyFile.h"

namespace {

class FaultyFile final : public SaveFile {
public:
    FaultyFile(std::unique_ptr<SaveFile> inner, std::shared_ptr<FaultPlan> plan)
        : m_inner(std::move(inner)), m_plan(std::move(plan)) {}

    SaveError readAt(std::int64_t offset, std::span<std::uint8_t> out) override {
        if (fails(FileOp::Read, m_plan->reads)) {
            return m_plan->error;
        }
        return m_inner->readAt(offset, out);
    }

    SaveError writeAt(std::int64_t offset, std::span<const std::uint8_t> data) override {
        if (fails(FileOp::Write, m_plan->writes)) {
            if (m_plan->partialWrite) {
                m_inner->writeAt(offset, data.first(data.size() / 2));
            }
            return m_plan->error;
        }
        return m_inner->writeAt(offset, data);
    }

    SaveError flush() override {
        if (fails(FileOp::Flush, m_plan->flushes)) {
            return m_plan->error;
        }
        return m_inner->flush();
    }

    SaveError checkStillInPlace() override {
        if (fails(FileOp::Check, m_plan->checks)) {
            return m_plan->error;
        }
        return m_inner->checkStillInPlace();
    }

private:
    bool fails(FileOp op, int& counter) {
        ++counter;
        return m_plan->op == op && counter == m_plan->failOnCall;
    }

    std::unique_ptr<SaveFile> m_inner;
    std::shared_ptr<FaultPlan> m_plan;
};

} // namespace

SaveImage::Opener faultyOpener(std::shared_ptr<FaultPlan> plan) {
    return [plan](const std::filesystem::path& path) {
        OpenedFile opened = openPlatformFile(path);
        if (opened.file) {
            opened.file = std::make_unique<FaultyFile>(std::move(opened.file), plan);
        }
        return opened;
    };
}
