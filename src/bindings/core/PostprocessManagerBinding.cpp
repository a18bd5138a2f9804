#include "bindings/core/CoreBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// The post-process rows are kept for scripts that call them; the renderer
// refreshes its blurred image by itself, so both do nothing. No object of
// the class exists and no global names one: the rows ignore their receiver.
namespace
{
struct PostprocessManagerRows
{
};

void RequestBlurredImageRefresh(float frames)
{
    (void)frames;
}
void EnableBlurredImageRefreshing(bool enable)
{
    (void)enable;
}
} // namespace

void BindPostprocessManagerClass(LuaModuleScope& module)
{
    LuaClassBinding<PostprocessManagerRows> postprocess(module, "PostprocessManager", nullptr, nullptr);
    postprocess.Static<&RequestBlurredImageRefresh>("RequestBlurredImageRefresh",
                                                    luabind::Defaults<float>{{2.0f}});
    postprocess.Static<&EnableBlurredImageRefreshing>("EnableBlurredImageRefreshing");
}
