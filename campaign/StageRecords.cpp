/*
 * Reads a stage file and hands back its record array, checking existence, syntax and shape in turn
 * so that each failure gets its own log message.
 */
#include "campaign/StageRecords.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

engine::JsonValue readStageRecords(const std::string& file) {
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(file)) {
        engine::reportMissingResource(file);
        return {};
    }
    std::optional<engine::JsonValue> document = engine::JsonValue::parse(files.getStringFromFile(file));
    if (!document) {
        engine::logLine("stage file " + file + ": not valid JSON");
        return {};
    }
    // Any other "data" would count its members as stages that read as empty records.
    engine::JsonValue records = (*document)["data"];
    // Callers can therefore take size() as the number of stages and index the result directly.
    if (!records.isArray()) {
        engine::logLine("stage file " + file + ": no \"data\" array");
        return {};
    }
    return records;
}
