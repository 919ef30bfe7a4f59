/*
 * Records structural changes to a World and applies them later in the order they were made.
 * Recording checks that the entity is alive and appends a Command, whose play function pointer
 * knows the component type; PlayAll checks again and calls it. Component values wait in the
 * pending arrays, which Reset empties after either playback or Discard.
 */
#include "platform/ecs/command_buffer.h"

#include "platform/log/log.h"

namespace cf::ecs {

CommandBuffer::CommandBuffer(World& world, std::string name)
    : world_(&world), name_(std::move(name)) {}

Entity CommandBuffer::Create() {
    const Entity entity = world_->Create();
    // Remembered so that Discard can undo the creation, which has already reached the world.
    created_.push_back(entity);
    return entity;
}

void CommandBuffer::Destroy(Entity entity) {
    RequireAlive(entity, "Destroy", nullptr);
    Record(Command{Op::Destroy, 1, 0, 0, entity, &PlayDestroy});
}

void CommandBuffer::PlayDestroy(CommandBuffer& buffer, const Command& command) {
    buffer.world_->Destroy(command.entity);
}

void CommandBuffer::MarkFilled(PendingBase& pending) {
    // Add calls this only when the array's count is zero, so an array is listed once between
    // resets.
    filled_.push_back(&pending);
}

void CommandBuffer::Grow() {
    commands_.resize(commands_.empty() ? 64 : commands_.size() * 2);
}

void CommandBuffer::PlayAll() {
    std::size_t skipped = 0;
    std::string firstSkipped;
    // Reset even if a component's move throws, so a half-played buffer is never replayed.
    struct ResetOnExit {
        CommandBuffer* buffer;
        ~ResetOnExit() { buffer->Reset(); }
    } resetOnExit{this};

    for (std::size_t i = 0; i < count_; ++i) {
        const Command& command = commands_[i];
        // Checked per command because an earlier one in this same buffer may have destroyed the
        // entity.
        if (!world_->IsAlive(command.entity)) [[unlikely]] {
            if (skipped == 0) {
                firstSkipped = Describe(command);
            }
            // A skipped bundle of three components counts as 3.
            skipped += command.weight;
            continue;
        }
        command.play(*this, command);
    }
    if (skipped > 0) {
        log::Error(name_ + ": skipped " + std::to_string(skipped) +
                   " deferred command(s) on entities no longer alive; first: " + firstSkipped);
    }
}

void CommandBuffer::Discard() {
    for (const Entity entity : created_) {
        // An entity created here may already have been destroyed directly in the world.
        if (world_->IsAlive(entity)) {
            world_->Destroy(entity);
        }
    }
    Reset();
}

void CommandBuffer::Reset() {
    // The commands stay in the vector as spare capacity to be overwritten.
    count_ = 0;
    created_.clear();
    for (PendingBase* pending : filled_) {
        pending->Clear();
    }
    filled_.clear();
}

void CommandBuffer::ThrowNotAlive(Entity entity, const char* operation,
                                  TypeNameFn component) const {
    std::string message = "ecs: " + name_ + ": " + operation;
    // Destroy passes null, having no component to name.
    if (component != nullptr) {
        message += "<" + std::string(component()) + ">";
    }
    message += " recorded on entity " + ToString(entity) + ", which is not alive";
    throw Error(message);
}

std::string CommandBuffer::Describe(const Command& command) const {
    std::string text;
    switch (command.op) {
        case Op::Destroy:
            text = "Destroy";
            break;
        case Op::Add:
            // The slot exists because Add and Remove both ensure it before recording.
            text = "Add<" + std::string(pending_[command.componentId]->ComponentName()) + ">";
            break;
        case Op::AddBundle:
            text = "Add<" + std::string(bundles_[command.componentId]->ComponentName()) + ">";
            break;
        case Op::Remove:
            text = "Remove<" + std::string(pending_[command.componentId]->ComponentName()) + ">";
            break;
    }
    return text + " on " + ToString(command.entity);
}

}  // namespace cf::ecs
