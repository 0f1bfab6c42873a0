// application.h: ending the program.
#pragma once

namespace zolv {

class Application {
public:
    virtual ~Application() = default;
    /** The engine has finished its close handling: the front end ends its event loop. */
    virtual void EndProgram() = 0;
};

} // namespace zolv
