/*
 * Maps the names used in JSON to typed setters, so components can be configured from data. Each
 * registration names a component type and chains one setter per property; a setter converts the
 * JSON value, then calls the component's own method or writes its public field. Values of the
 * wrong kind for a whole number or a sprite path, and material paths that load nothing, are
 * reported by throwing std::invalid_argument. The property strings are the data format: renaming
 * one breaks the data that uses it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonValues.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

#include <stdexcept>
#include <string>

namespace Engine {

namespace {

using Json = ComponentRegistry::Json;

// Checks the JSON type, not the value, so 3 passes while 3.0 and "3" throw. Without the check,
// get<int> would quietly cut 2.7 down to 2.
int WholeNumber(const Json& v) {
    if (!v.is_number_integer()) {
        throw std::invalid_argument("expected a whole number");
    }
    return v.get<int>();
}

}  // namespace

void RegisterRenderComponents() {
    auto& registry = ComponentRegistry::Instance();
    // Camera properties go through its setter methods, unlike the emitter's below, so whatever
    // those methods do also applies to loaded values.
    registry.Register<Camera>("Camera")
        .Setter("fieldOfView",
                [](Camera& c, const Json& v) { c.SetFieldOfView(JsonValues::Number(v)); })
        .Setter("nearClipPlane",
                [](Camera& c, const Json& v) { c.SetNearClipPlane(JsonValues::Number(v)); })
        .Setter("farClipPlane",
                [](Camera& c, const Json& v) { c.SetFarClipPlane(JsonValues::Number(v)); })
        .Setter("orthographic",
                [](Camera& c, const Json& v) { c.SetOrthographic(JsonValues::Boolean(v)); })
        .Setter("orthographicSize",
                [](Camera& c, const Json& v) { c.SetOrthographicSize(JsonValues::Number(v)); })
        .Setter("backgroundColor",
                [](Camera& c, const Json& v) { c.SetBackgroundColor(JsonValues::Colour(v)); });
    // Setting "size" goes through SetBoxSize and so replaces the renderer's mesh with a box. A
    // size of (1, 1, 1) picks the shared unit box; any other builds a new one.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Setter("size", [](MeshRenderer& r, const Json& v) { r.SetBoxSize(JsonValues::Vec3(v)); })
        .Setter("color", [](MeshRenderer& r, const Json& v) { r.SetColor(JsonValues::Colour(v)); })
        .Setter("material", [](MeshRenderer& r, const Json& v) {
            // A resource path shares the one material of that path; an object is the
            // renderer's own.
            if (v.is_string()) {
                auto shared = Material::Load(v.get<std::string>());
                // SetMaterial would turn a null into a plain default material, hiding a mistyped
                // path, so the failure is raised here with the path in its message.
                if (!shared) {
                    throw std::invalid_argument("no material at " + v.get<std::string>());
                }
                // Replaces only the first material. Renderers given the same path hold the same
                // object, so a change made through one shows on the others.
                r.SetMaterial(std::move(shared));
                // Ends the string case here, as FromJson below is for materials written in place.
                return;
            }
            r.SetMaterial(Material::FromJson(v));
        });
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Setter("sprite",
                [](SpriteRenderer& r, const Json& v) {
                    // Checked first so that a wrong type gives a message saying what was expected,
                    // not the JSON library's own type error.
                    if (!v.is_string()) {
                        throw std::invalid_argument("expected a resource path");
                    }
                    r.SetSprite(Sprite::Load(v.get<std::string>()));
                })
        .Setter("color",
                [](SpriteRenderer& r, const Json& v) { r.SetColor(JsonValues::Colour(v)); })
        .Setter("size", [](SpriteRenderer& r, const Json& v) { r.SetSize(JsonValues::Vec2(v)); })
        .Setter("billboard",
                [](SpriteRenderer& r, const Json& v) { r.SetBillboard(JsonValues::Boolean(v)); })
        .Setter("flipX",
                [](SpriteRenderer& r, const Json& v) { r.SetFlipX(JsonValues::Boolean(v)); });
    // These setters write the emitter's public fields directly, with no range checks, so the
    // emitter copes with odd values itself: a negative "burst" makes its loop run zero times, and
    // a negative "maxParticles" makes Emit return at once. The values need to be in place before
    // OnCreate, which reads "maxParticles" and "playOnAwake" and may fire the first burst through
    // Play.
    registry.Register<ParticleEmitter>("ParticleEmitter")
        .Setter("duration",
                [](ParticleEmitter& e, const Json& v) { e.duration = JsonValues::Number(v); })
        .Setter("looping",
                [](ParticleEmitter& e, const Json& v) { e.looping = JsonValues::Boolean(v); })
        .Setter("playOnAwake",
                [](ParticleEmitter& e, const Json& v) { e.playOnAwake = JsonValues::Boolean(v); })
        .Setter("rate", [](ParticleEmitter& e, const Json& v) { e.rate = JsonValues::Number(v); })
        .Setter("burst", [](ParticleEmitter& e, const Json& v) { e.burst = WholeNumber(v); })
        .Setter("lifetime",
                [](ParticleEmitter& e, const Json& v) { e.lifetime = JsonValues::Number(v); })
        .Setter("speed", [](ParticleEmitter& e, const Json& v) { e.speed = JsonValues::Number(v); })
        .Setter("spread",
                [](ParticleEmitter& e, const Json& v) { e.spread = JsonValues::Number(v); })
        .Setter("size", [](ParticleEmitter& e, const Json& v) { e.size = JsonValues::Number(v); })
        .Setter("gravity",
                [](ParticleEmitter& e, const Json& v) { e.gravity = JsonValues::Number(v); })
        .Setter("startColor",
                [](ParticleEmitter& e, const Json& v) { e.startColor = JsonValues::Colour(v); })
        .Setter("endColor",
                [](ParticleEmitter& e, const Json& v) { e.endColor = JsonValues::Colour(v); })
        .Setter("maxParticles",
                [](ParticleEmitter& e, const Json& v) { e.maxParticles = WholeNumber(v); });
}

}  // namespace Engine
