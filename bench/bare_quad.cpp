// The floor for an idle window: a bare SDL2 + GL ES 2 program that draws one blended full-screen
// textured quad 60 times a second, paced by sleeping as velmora's limiter does, for SECONDS
// (default 9) and exits. It prints "presented" once its first frame is on screen.
//
//   bench_bare_quad [SECONDS]

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

GLuint Shader(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 9;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_bare_quad: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("bare quad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bench_bare_quad: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);

  const GLuint program = glCreateProgram();
  glAttachShader(program, Shader(GL_VERTEX_SHADER,
                                 "attribute vec2 aPosition; varying vec2 vUV;\n"
                                 "void main() { vUV = aPosition * 0.5 + 0.5;\n"
                                 "  gl_Position = vec4(aPosition, 0.0, 1.0); }\n"));
  glAttachShader(program, Shader(GL_FRAGMENT_SHADER,
                                 "precision mediump float; uniform sampler2D uTexture;\n"
                                 "varying vec2 vUV;\n"
                                 "void main() { gl_FragColor = texture2D(uTexture, vUV); }\n"));
  glBindAttribLocation(program, 0, "aPosition");
  glLinkProgram(program);
  glUseProgram(program);

  // A gradient at the window's size, half transparent so that blending has work to do.
  std::vector<unsigned char> pixels(540 * 960 * 4);
  for (int y = 0; y < 960; ++y)
    for (int x = 0; x < 540; ++x) {
      unsigned char* p = &pixels[(y * 540 + x) * 4];
      p[0] = static_cast<unsigned char>(x * 255 / 539);
      p[1] = static_cast<unsigned char>(y * 255 / 959);
      p[2] = 128;
      p[3] = 200;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 540, 960, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  auto deadline = start;
  for (long frame = 0; std::chrono::duration<double>(Clock::now() - start).count() < seconds;
       ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glClearColor(0.1f, 0.1f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    SDL_GL_SwapWindow(window);
    // The offscreen driver's swap draws nothing by itself: without this the quad would never be
    // drawn at all.
    glFinish();
    if (frame == 0) {
      std::puts("presented");
      std::fflush(stdout);
    }
    deadline += period;
    std::this_thread::sleep_until(deadline);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
