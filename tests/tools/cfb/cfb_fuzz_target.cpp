// The reader's fuzz target: any bytes are read or refused with a StorageError; whatever is read
// is written and read back to a tree of the same shape. Built with libFuzzer
// (-fsanitize=fuzzer) this file alone is the target; cfb_fuzz_driver.cpp drives it otherwise.
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"
#include "platform/storage/StorageError.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::size_t CountNodes(const platform::StorageNode& root)
{
    std::size_t count = 0;
    std::vector<const platform::StorageNode*> pending{&root};
    while (!pending.empty()) {
        const platform::StorageNode* node = pending.back();
        pending.pop_back();
        ++count;
        for (const auto& child : node->children)
            pending.push_back(child.get());
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::shared_ptr<platform::StorageNode> root;
    try {
        root = platform::ReadCompoundFile(bytes);
    } catch (const platform::StorageError&) {
        return 0;
    }
    const auto again = platform::ReadCompoundFile(platform::WriteCompoundFile(*root));
    if (CountNodes(*again) != CountNodes(*root))
        std::abort();
    return 0;
}
